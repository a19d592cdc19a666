// The list control with many items: filling it up to its first drawn frame, one wheel step
// in the middle including drawing, a click that selects, a thumb drag step, the memory the
// items take, and measuring a million labels with the width table and with SDL_ttf. Run
// under Xvfb (scripts/bench.sh) or with SDL_VIDEODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "FinishedFrame.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextWidthTable.h"
#include "engine/GuiWindow.h"
#include "views/GuiComboBox.h"
#include "views/GuiListCtrl.h"
#include "zentak/zkDebug.h"

namespace {

class BenchEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

// The gallery's list: 280 x 200 at (10, 10), light grey.
constexpr int LIST_X = 10;
constexpr int LIST_Y = 10;
constexpr int LIST_W = 280;
constexpr int LIST_H = 200;

struct Fixture {
    Fixture() {
        zkSetDebugFilter(0);
        engine = std::make_unique<BenchEngine>();
        aw = engine->createAppWindow(engine.get(), "Bench", 0, 0, 300, 220, SDL_WINDOW_SHOWN,
                                     SDL_Color{200, 200, 200, 255});
        SDL_RendererInfo info;
        SDL_GetRendererInfo(aw->renderer, &info);
        rendererName = info.name;
        // The renderer's first drawings (its shaders compiled, the text atlas made) are paid
        // here, as a program pays them at its first frame, and not by the first list measured.
        GuiListCtrl* warm = newList();
        warm->addItem(-1, "Eintrag 0");
        frame();
        removeList(warm);
    }
    GuiListCtrl* newList() {
        auto* list = new GuiListCtrl(nullptr, 42, LIST_X, LIST_Y, LIST_W, LIST_H,
                                     SDL_Color{240, 240, 240, 255}, GuiDefaultFont);
        aw->main_window->addChild(list);
        return list;
    }
    void removeList(GuiListCtrl* list) {
        GuiWindow* root = aw->main_window;
        root->setFocus(nullptr);
        root->mMouseCapture = nullptr;
        root->mChildren.clear();
        delete list;
        frame();
    }
    void frame() { drawFinishedFrame(aw); }
    void send(const SDL_Event& e) {
        GuiEvent ge;
        ge.raw = &e;
        ge.window_id = aw->id;
        aw->main_window->handleEvent(ge);
    }
    std::unique_ptr<BenchEngine> engine;
    AppWindow* aw = nullptr;
    std::string rendererName;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void fill(GuiListCtrl* list, int count) {
    for (int i = 0; i < count; ++i) {
        list->addItem(-1, "Eintrag " + std::to_string(i));
    }
}

SDL_Event wheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = fixture().aw->id;
    e.wheel.y = steps;
    e.wheel.mouseX = LIST_X + LIST_W / 2;
    e.wheel.mouseY = LIST_Y + LIST_H / 2;
    return e;
}

SDL_Event button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = fixture().aw->id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = fixture().aw->id;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Bytes of memory the program has in use: its resident pages (the list maps its large
// tables itself, past malloc).
size_t memoryInUse() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// Adding the items and drawing the first frame that shows them.
void BM_ListFill(benchmark::State& state) {
    Fixture& f = fixture();
    const int count = static_cast<int>(state.range(0));
    size_t memory = 0;
    bool first = true;
    for (auto _ : state) {
        // Freed memory may stay with the process and serve the next round: the first round
        // tells what the items take.
        const size_t before = memoryInUse();
        GuiListCtrl* list = f.newList();
        fill(list, count);
        f.frame();
        if (first) {
            memory = memoryInUse() - before;
            first = false;
        }
        state.PauseTiming();
        f.removeList(list);
        state.ResumeTiming();
    }
    state.counters["items_MB"] = double(memory) / (1024.0 * 1024.0);
    state.SetLabel(f.rendererName);
}

// A list of count items scrolled to the middle, with one frame drawn.
GuiListCtrl* middleList(int count) {
    Fixture& f = fixture();
    GuiListCtrl* list = f.newList();
    fill(list, count);
    list->setSelectedIndex(count / 2);
    f.frame();
    return list;
}

// One wheel step and the frame that shows it; the steps go down and, at times, back up,
// so that rows come into view that were not drawn before.
void BM_ListWheelStep(benchmark::State& state) {
    Fixture& f = fixture();
    GuiListCtrl* list = middleList(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        f.send(wheel(n++ % 64 < 32 ? -1 : 1));
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.removeList(list);
}

// The same frame when nothing changed: what the window's drawing costs without the list.
void BM_ListUnchangedFrame(benchmark::State& state) {
    Fixture& f = fixture();
    GuiListCtrl* list = middleList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.removeList(list);
}

// The frame after the list only asked to be drawn again: the floor of every step above,
// set by the window's render cache (two render-target switches and the copies).
void BM_ListRedrawSameRows(benchmark::State& state) {
    Fixture& f = fixture();
    GuiListCtrl* list = middleList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        list->invalidate();
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.removeList(list);
}

// A click on a row selects it, and the frame shows it.
void BM_ListClick(benchmark::State& state) {
    Fixture& f = fixture();
    GuiListCtrl* list = middleList(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        const int y = LIST_Y + 5 + (n++ % 8) * list->getLineHeight();
        f.send(button(SDL_MOUSEBUTTONDOWN, LIST_X + 50, y));
        f.send(button(SDL_MOUSEBUTTONUP, LIST_X + 50, y));
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.removeList(list);
}

// One step of a thumb drag and the frame that shows it.
void BM_ListThumbDrag(benchmark::State& state) {
    Fixture& f = fixture();
    GuiListCtrl* list = middleList(static_cast<int>(state.range(0)));
    const SDL_Rect thumb = list->getVScrollThumbRect();
    const int x = thumb.x + thumb.w / 2;
    const int y = thumb.y + thumb.h / 2;
    f.send(button(SDL_MOUSEBUTTONDOWN, x, y));
    int n = 0;
    for (auto _ : state) {
        f.send(motion(x, y + (n++ % 16) - 8));
        f.frame();
    }
    f.send(button(SDL_MOUSEBUTTONUP, x, y));
    state.SetLabel(f.rendererName);
    f.removeList(list);
}

// A combo box of count items: a click opens its drop-down (every item copied into a list
// and measured), and the frame that shows it; then Escape closes it again.
void BM_ComboOpenDropDown(benchmark::State& state) {
    Fixture& f = fixture();
    const int count = static_cast<int>(state.range(0));
    auto* combo = new GuiComboBox(nullptr, 100, LIST_X, LIST_Y, LIST_W, 24, SDL_Color{240, 240, 240, 255},
                                  SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 150);
    f.aw->main_window->addChild(combo);
    for (int i = 0; i < count; ++i) {
        combo->addItem(-1, "Eintrag " + std::to_string(i));
    }
    combo->setSelectedIndex(count / 2, false);
    f.frame();
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.windowID = f.aw->id;
    escape.key.keysym.sym = SDLK_ESCAPE;
    for (auto _ : state) {
        f.send(button(SDL_MOUSEBUTTONDOWN, LIST_X + 20, LIST_Y + 12));
        f.send(button(SDL_MOUSEBUTTONUP, LIST_X + 20, LIST_Y + 12));
        f.frame();
        state.PauseTiming();
        f.send(escape);
        f.frame();
        state.ResumeTiming();
    }
    state.SetLabel(f.rendererName);
    f.aw->main_window->setFocus(nullptr);
    f.aw->main_window->mChildren.clear();
    delete combo;
}

// Measuring the labels of a million items: from the width table, and through SDL_ttf's
// shaping as the table's plain twin. Besides, what building the labels costs the caller.
std::vector<std::string> millionLabels() {
    std::vector<std::string> labels;
    labels.reserve(1000000);
    for (int i = 0; i < 1000000; ++i) {
        labels.push_back("Eintrag " + std::to_string(i));
    }
    return labels;
}

void BM_MeasureLabelsTable(benchmark::State& state) {
    fixture();
    const std::vector<std::string> labels = millionLabels();
    GuiTextWidthTable& table = GuiTextWidthTable::forFont(GuiDefaultFont);
    for (auto _ : state) {
        int widest = 0;
        for (const std::string& label : labels) {
            widest = std::max(widest, table.width(label));
        }
        benchmark::DoNotOptimize(widest);
    }
}

void BM_MeasureLabelsSdlTtf(benchmark::State& state) {
    fixture();
    const std::vector<std::string> labels = millionLabels();
    for (auto _ : state) {
        int widest = 0;
        for (const std::string& label : labels) {
            int w = 0;
            int h = 0;
            TTF_SizeUTF8(GuiDefaultFont, label.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        benchmark::DoNotOptimize(widest);
    }
}

void BM_MakeLabels(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < 1000000; ++i) {
            std::string label = "Eintrag " + std::to_string(i);
            benchmark::DoNotOptimize(label.data());
        }
    }
}

}  // namespace

BENCHMARK(BM_ComboOpenDropDown)->Arg(1001)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_MeasureLabelsTable)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_MeasureLabelsSdlTtf)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MakeLabels)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ListFill)->Arg(10001)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ListWheelStep)->Arg(10001)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ListUnchangedFrame)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ListRedrawSameRows)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ListClick)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_ListThumbDrag)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(50);
