// The HTML view on a 100 KB document (headings, styled paragraphs with links, lists, tables):
// parsing, layout with fresh word measurements and with those of an earlier layout (a width
// change), and the same with words that never repeat (the worst case for the measurement
// cache). Run under Xvfb (scripts/bench.sh) or with SDL_VIDEODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <SDL_ttf.h>

#include <array>
#include <random>
#include <string>

#include "engine/GuiEngine.h"
#include "html/GuiHtmlLayout.h"
#include "html/HtmlParser.h"
#include "zentak/zkDebug.h"

namespace {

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

struct Fonts {
    Fonts() {
        zkSetDebugFilter(0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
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

}  // namespace
