// The HTML view on a 100 KB document (headings, styled paragraphs with links, lists, tables):
// parsing, layout with fresh word measurements and with those of an earlier layout (a width
// change), and the same with words that never repeat (the worst case for the measurement
// cache). Then the view in a window: a frame of the gallery's sample, and wheeling through a
// document of more than 50,000 pixels, with the slowest frame and the textures held.
// Run under Xvfb (scripts/bench.sh) or with SDL_VIDEODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "engine/RetireBins.h"
#include "html/GuiHtmlBox.h"
#include "html/GuiHtmlLayout.h"
#include "html/HtmlParser.h"
#include "zentak/zkDebug.h"

namespace {

using enum GuiHtmlLayout::FontSlot;
using FontSlot = GuiHtmlLayout::FontSlot;

constexpr std::size_t DOCUMENT_BYTES = 100 * 1024;
constexpr int BOX_W = 640;

// Words drawn from a vocabulary of vocabularySize random lower-case words (0: every word new).
std::string document(std::size_t vocabularySize) {
    std::mt19937 rng(7);
    auto randomWord = [&] {
        std::string w;
        const int len = 2 + static_cast<int>(rng() % 10);
        for (int i = 0; i < len; ++i) {
            w += static_cast<char>('a' + rng() % 26);
        }
        return w;
    };
    std::vector<std::string> vocabulary;
    for (std::size_t i = 0; i < vocabularySize; ++i) {
        vocabulary.push_back(randomWord());
    }
    auto word = [&] { return vocabulary.empty() ? randomWord() : vocabulary[rng() % vocabulary.size()]; };
    auto sentence = [&](int words) {
        std::string s;
        for (int i = 0; i < words; ++i) {
            const std::string w = word();
            switch (rng() % 12) {
                case 0:
                    s += "<b>" + w + "</b> ";
                    break;
                case 1:
                    s += "<i>" + w + "</i> ";
                    break;
                case 2:
                    s += "<a href=\"https://beispiel.de/" + w + "\">" + w + "</a> ";
                    break;
                default:
                    s += w + " ";
            }
        }
        return s;
    };
    std::string html;
    int section = 0;
    while (html.size() < DOCUMENT_BYTES) {
        html += "<h2>Abschnitt " + std::to_string(++section) + "</h2>\n";
        for (int p = 0; p < 4; ++p) {
            html += "<p>" + sentence(60) + "</p>\n";
        }
        html += "<ul><li>" + sentence(8) + "</li><li>" + sentence(12) + "</li></ul>\n";
        html +=
            "<table border=\"1\" cellpadding=\"4\"><tr><th>" + word() + "</th><th>" + word() + "</th></tr>";
        for (int r = 0; r < 3; ++r) {
            html += "<tr><td>" + sentence(3) + "</td><td>" + sentence(5) + "</td></tr>";
        }
        html += "</table>\n";
    }
    return html;
}

class BenchEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

// The engine and one window, made once: it brings up SDL, SDL_ttf and the font.
struct Window {
    Window() {
        zkSetDebugFilter(0);
        engine = std::make_unique<BenchEngine>();
        aw = engine->createAppWindow(engine.get(), "Bench", 0, 0, 1000, 700, SDL_WINDOW_SHOWN,
                                     SDL_Color{200, 200, 200, 255});
    }
    std::unique_ptr<BenchEngine> engine;
    AppWindow* aw = nullptr;
};

Window& window() {
    static Window w;
    return w;
}

struct Fonts {
    Fonts() {
        window();
        for (int slot = 0; slot < kFontSlotCount; ++slot) {
            for (int style = 0; style < 8; ++style) {
                fonts[slot][style] = GuiOpenFontAtSize(GuiHtmlLayout::kFontSizes[slot]);
                TTF_SetFontStyle(fonts[slot][style], style);
            }
        }
    }
    GuiHtmlLayout::FontSource source() {
        return [this](FontSlot slot, int style) { return fonts[slot][style]; };
    }
    std::array<std::array<TTF_Font*, 8>, kFontSlotCount> fonts{};
};

Fonts& fonts() {
    static Fonts f;
    return f;
}

void BM_HtmlParse100KB(benchmark::State& state) {
    const std::string html = document(5000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(HtmlParser::parse(html));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * html.size()));
}
BENCHMARK(BM_HtmlParse100KB)->Unit(benchmark::kMillisecond);

// Parse and lay out as setHtml does, every word measured afresh (a new box).
void BM_HtmlSetDocument100KB(benchmark::State& state) {
    const std::string html = document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        GuiHtmlLayout layout(fonts().source());
        layout.layout(HtmlParser::parse(html), BOX_W);
        benchmark::DoNotOptimize(layout.contentHeight());
    }
}
BENCHMARK(BM_HtmlSetDocument100KB)->Arg(5000)->Arg(0)->Unit(benchmark::kMillisecond);

// A width change: the same words again, at another width.
void BM_HtmlRelayout100KB(benchmark::State& state) {
    const HtmlDocument doc = HtmlParser::parse(document(5000));
    GuiHtmlLayout layout(fonts().source());
    layout.layout(doc, BOX_W);
    int w = BOX_W;
    for (auto _ : state) {
        w = w == BOX_W ? BOX_W - 40 : BOX_W;
        layout.layout(doc, w);
        benchmark::DoNotOptimize(layout.contentHeight());
    }
}
BENCHMARK(BM_HtmlRelayout100KB)->Unit(benchmark::kMillisecond);

// The gallery's box (640 x 259) with a document; removed again by the caller.
GuiHtmlBox* addBox(const std::string& html) {
    AppWindow* aw = window().aw;
    auto* box = aw->main_window->addChild(
        new GuiHtmlBox(nullptr, -1, 10, 10, BOX_W, 259, SDL_Color{255, 255, 255, 255}, aw->renderer));
    box->setHtml(html);
    return box;
}

void removeBox(GuiHtmlBox* box) {
    window().aw->main_window->mChildren.clear();
    delete box;
}

void finishFrame() {
    SDL_Renderer* r = window().aw->renderer;
    SDL_RenderPresent(r);
    AfterPresentDestroyOld(r);
}

// One frame of a short document: a texture copy, whatever the document holds.
void BM_HtmlFrameGallerySample(benchmark::State& state) {
    GuiHtmlBox* box = addBox(document(5000).substr(0, 3000));
    for (auto _ : state) {
        box->render(window().aw->renderer);
        finishFrame();
    }
    state.counters["strips"] = box->bakedStripCount();
    removeBox(box);
}
BENCHMARK(BM_HtmlFrameGallerySample)->Unit(benchmark::kMillisecond);

// Wheeling through a long document one notch (40 pixels) per frame, from top to bottom and
// around again. Counters: the slowest frame and the 99th percentile (the jump back to the top
// and the first frame left out: they make the view's strips at once), the most strips held at
// once and their memory.
void BM_HtmlScrollLongDocument(benchmark::State& state) {
    std::string html;
    while (html.size() < 3 * DOCUMENT_BYTES) {
        html += document(5000);
    }
    GuiHtmlBox* box = addBox(html);
    const int contentH = box->contentHeight();
    box->render(window().aw->renderer);
    finishFrame();
    std::vector<double> frames;
    int mostStrips = 0;
    for (auto _ : state) {
        const bool jump = box->scrollY() + 40 >= contentH - 259;
        const auto begin = std::chrono::steady_clock::now();
        box->setScrollY(jump ? 0 : box->scrollY() + 40);
        box->render(window().aw->renderer);
        finishFrame();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        if (!jump) {
            frames.push_back(ms);
        }
        mostStrips = std::max(mostStrips, box->bakedStripCount());
    }
    std::sort(frames.begin(), frames.end());
    state.counters["content_px"] = contentH;
    state.counters["slowest_ms"] = frames.back();
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["most_strips"] = mostStrips;
    state.counters["texture_MB"] = double(mostStrips) * BOX_W * box->stripHeight() * 4 / (1024.0 * 1024.0);
    removeBox(box);
}
BENCHMARK(BM_HtmlScrollLongDocument)->Unit(benchmark::kMillisecond)->Iterations(4000);

}  // namespace
