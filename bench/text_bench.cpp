// The text control on a 1 MB text (about 13,000 lines of 80 characters): full layout, typing
// one character in the middle (layout, caret into view and the window's frame), Page
// Down, Ctrl+A with Ctrl+C, and the memory the layout takes. Each figure comes twice: the
// control as built (cached glyphs, glyph textures, incremental layout) and the plain path it
// replaces (FreeType asked for every glyph, a full layout run per edit, one texture per glyph
// per draw). Each drawn step finishes its frame (FinishedFrame.h). Run under Xvfb
// (scripts/bench.sh) or with SDL_VIDEODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "FinishedFrame.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"
#include "support/GuiTextLayoutReference.h"
#include "zentak/zkDebug.h"

namespace {

class BenchEngine : public GuiEngine {
public:
    // As the gallery: the window draws only what changed.
    BenchEngine() { setDrawOnlyChanges(true); }
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

constexpr int FIELD_W = 620;
constexpr int FIELD_H = 400;

std::string megabyteText() {
    std::mt19937 rng(1);
    std::string text;
    text.reserve(1 << 20);
    while (text.size() < (1u << 20)) {
        std::string line;
        while (line.size() < 75) {
            const int len = 2 + static_cast<int>(rng() % 9);
            for (int i = 0; i < len; ++i) {
                line += static_cast<char>('a' + rng() % 26);
            }
            line += ' ';
        }
        line.resize(79);
        text += line + '\n';
    }
    return text;
}

struct Fixture {
    Fixture() {
        zkSetDebugFilter(0);
        engine = std::make_unique<BenchEngine>();
        aw = engine->createAppWindow(engine.get(), "Bench", 0, 0, 1000, 700, SDL_WINDOW_SHOWN,
                                     SDL_Color{200, 200, 200, 255});
        text = megabyteText();
    }
    GuiTextCtrl* field(bool wrap) {
        auto* t = new GuiTextCtrl(nullptr, -1, 10, 10, FIELD_W, FIELD_H, SDL_Color{255, 255, 255, 255},
                                  GuiDefaultFace,
                                  GUI_TEXTCTRL_MULTILINE | (wrap ? uint32_t(GUI_TEXTCTRL_WORDWRAP) : 0u));
        aw->main_window->addChild(t);
        aw->main_window->setFocus(t);
        t->setText(text);
        return t;
    }
    // A frame as the program draws it: the window draws what changed.
    void drawWindow() { drawFinishedFrame(aw); }
    void finishFrame() { ::finishFrame(aw->renderer); }
    std::unique_ptr<BenchEngine> engine;
    AppWindow* aw = nullptr;
    std::string text;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void send(GuiTextCtrl* t, const SDL_Event& e) {
    GuiEvent ge;
    ge.raw = &e;
    t->handleEvent(ge);
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event typed(const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof e.text.text);
    return e;
}

void removeField(GuiTextCtrl* t) {
    GuiWindow* root = fixture().aw->main_window;
    root->setFocus(nullptr);
    root->mChildren.clear();
    delete t;
}

// The plain drawing: every visible glyph rendered by FreeType and uploaded as a new texture,
// found by walking the metrics from the first entry.
void drawNaive(SDL_Renderer* r, FT_Face face, const std::vector<GuiTextLayout::CharMetrics>& m, int x, int y,
               int scrollY) {
    const int ascent = int(face->size->metrics.ascender >> 6);
    const int lineH = int(face->size->metrics.height >> 6);
    const int top = y + scrollY, bottom = y + scrollY + FIELD_H;
    SDL_Rect clip{x, y, FIELD_W - 12, FIELD_H};
    SDL_RenderSetClipRect(r, &clip);
    for (const GuiTextLayout::CharMetrics& c : m) {
        const int lineTop = c.y - ascent - 3;
        if (lineTop < top) {
            continue;
        }
        if (lineTop + lineH > bottom) {
            break;
        }
        if (c.codepoint == '\n' || c.codepoint == '\t' ||
            FT_Load_Char(face, c.codepoint, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_Bitmap& bm = face->glyph->bitmap;
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) {
            continue;
        }
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, bm.width, bm.rows, 32, SDL_PIXELFORMAT_RGBA32);
        for (unsigned yy = 0; yy < bm.rows; ++yy) {
            for (unsigned xx = 0; xx < bm.width; ++xx) {
                static_cast<Uint32*>(s->pixels)[yy * s->pitch / 4 + xx] =
                    SDL_MapRGBA(s->format, 0, 0, 0, bm.buffer[yy * bm.pitch + xx]);
            }
        }
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        SDL_Rect dst{c.x, c.y - scrollY - face->glyph->bitmap_top - 3, int(bm.width), int(bm.rows)};
        SDL_RenderCopy(r, t, nullptr, &dst);
        EnqueueTextureForDestruction(r, t);
    }
    SDL_RenderSetClipRect(r, nullptr);
}

void BM_FullLayout(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(wrap);
    for (auto _ : state) {
        t->updateCharPositions_FT(GuiDefaultFace, t->text());
    }
    state.counters["entries"] = double(t->charMetricsCount());
    state.counters["layout_MB"] = double(t->layout().memoryBytes()) / (1024.0 * 1024.0);
    removeField(t);
}

// A megabyte of Arabic in lines of about 80 bytes, of words drawn from a vocabulary of 2000
// (real text repeats its words; the layout shapes each distinct word once per run): every
// line is shaped by HarfBuzz with the fallback font and put into visual order, against
// BM_FullLayout's megabyte of Latin.
std::string megabyteArabic() {
    std::mt19937 rng(1);
    std::vector<std::string> words;
    for (int w = 0; w < 2000; ++w) {
        std::string word;
        const int len = 2 + static_cast<int>(rng() % 9);
        for (int i = 0; i < len; ++i) {
            const char32_t cp = 0x628 + rng() % 35;  // the letters from beh to yeh
            word += static_cast<char>(0xC0 | (cp >> 6));
            word += static_cast<char>(0x80 | (cp & 0x3F));
        }
        words.push_back(word);
    }
    std::string text;
    text.reserve(1 << 20);
    while (text.size() < (1u << 20)) {
        std::string line;
        while (line.size() < 75) {
            line += words[rng() % words.size()] + ' ';
        }
        text += line + '\n';
    }
    return text;
}

void BM_FullLayoutArabic(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(wrap);
    t->setText(megabyteArabic());
    for (auto _ : state) {
        t->updateCharPositions_FT(GuiDefaultFace, t->text());
    }
    state.counters["entries"] = double(t->charMetricsCount());
    state.counters["layout_MB"] = double(t->layout().memoryBytes()) / (1024.0 * 1024.0);
    removeField(t);
}

// A megabyte of empty lines: the layout stays at its 20 bytes per entry.
void BM_FullLayoutEmptyLines(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(false);
    t->setText(std::string(1u << 20, '\n'));
    for (auto _ : state) {
        t->updateCharPositions_FT(GuiDefaultFace, t->text());
    }
    state.counters["layout_MB"] = double(t->layout().memoryBytes()) / (1024.0 * 1024.0);
    removeField(t);
}

void BM_FullLayoutUncached(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    for (auto _ : state) {
        auto m = GuiTextLayoutReference::run(GuiDefaultFace, f.text, 10, 10, FIELD_W, false, wrap);
        benchmark::DoNotOptimize(m.data());
        state.counters["reference_MB"] =
            double(m.capacity() * sizeof(GuiTextLayout::CharMetrics)) / (1024.0 * 1024.0);
    }
}

// Takes the typed character back, untimed: every iteration types into the same text. (Typing
// on and on would grow the line, and with it the time, by the number of iterations.)
void untype(benchmark::State& state, GuiTextCtrl* t) {
    state.PauseTiming();
    send(t, key(SDLK_BACKSPACE));
    fixture().drawWindow();
    state.ResumeTiming();
}

void BM_TypeInTheMiddle(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(wrap);
    t->mCursorIndex = t->codepointCount() / 2;
    t->ensureCursorVisible();
    for (auto _ : state) {
        send(t, typed("x"));
        f.drawWindow();
        untype(state, t);
    }
    removeField(t);
}

// The two halves of the figure above: the edit with layout and caret into view, and the draw.
void BM_TypeInTheMiddleNoDraw(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(wrap);
    t->mCursorIndex = t->codepointCount() / 2;
    t->ensureCursorVisible();
    for (auto _ : state) {
        send(t, typed("x"));
        untype(state, t);
    }
    removeField(t);
}

void BM_DrawVisibleBand(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(false);
    t->mCursorIndex = t->codepointCount() / 2;
    t->ensureCursorVisible();
    for (auto _ : state) {
        t->render(f.aw->renderer);
        f.finishFrame();
    }
    removeField(t);
}

void BM_TypeInTheMiddleUncached(benchmark::State& state) {
    const bool wrap = state.range(0) != 0;
    Fixture& f = fixture();
    std::string text = f.text;
    const size_t pos = text.size() / 2;
    for (auto _ : state) {
        text.insert(text.begin() + static_cast<long>(pos), 'x');
        auto m = GuiTextLayoutReference::run(GuiDefaultFace, text, 10, 10, FIELD_W, false, wrap);
        const int lineH = int(GuiDefaultFace->size->metrics.height >> 6);
        const int scrollY = (m[pos].y - 10 - FIELD_H / 2) / lineH * lineH;
        drawNaive(f.aw->renderer, GuiDefaultFace, m, 10, 10, scrollY);
        f.finishFrame();
    }
}

void BM_PageDown(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(false);
    t->mCursorIndex = 0;
    for (auto _ : state) {
        if (t->getCursor() >= t->codepointCount()) {
            state.PauseTiming();
            t->mCursorIndex = 0;
            t->ensureCursorVisible();
            state.ResumeTiming();
        }
        send(t, key(SDLK_PAGEDOWN));
        t->render(f.aw->renderer);
        f.finishFrame();
    }
    removeField(t);
}

void BM_SelectAllCopy(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTextCtrl* t = f.field(false);
    for (auto _ : state) {
        send(t, key(SDLK_a, KMOD_LCTRL));
        send(t, key(SDLK_c, KMOD_LCTRL));
    }
    removeField(t);
}

}  // namespace

BENCHMARK(BM_FullLayout)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLayoutArabic)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLayoutEmptyLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullLayoutUncached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TypeInTheMiddle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
// The same with the CPU time of every thread: the renderer's rasterising threads included.
BENCHMARK(BM_TypeInTheMiddle)
    ->Name("BM_TypeInTheMiddleAllThreads")
    ->Arg(0)
    ->Arg(1)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInTheMiddleNoDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawVisibleBand)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInTheMiddleUncached)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectAllCopy)->Unit(benchmark::kMillisecond);
