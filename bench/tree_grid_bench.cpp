// The tree list with ten folders of 100 or 10,000 files (1,000 or 100,000 items): filling it
// up to its first drawn frame, one wheel step in the middle including drawing, closing and
// opening a folder with the frame that shows it, selecting a deep item by its path, and, as
// the baseline, the plain depth-first walk that rebuilds every row after a change. The
// property grid with 100 or 10,000 rows: filling, one wheel step with drawing, a frame of the
// grid alone (it draws itself every frame), and a script's value for the last row. The two
// sizes show which costs grow with the number of items. Run under Xvfb (scripts/bench.sh) or
// with SDL_VIDEODRIVER=dummy.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FinishedFrame.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "support/GuiTreeRowsReference.h"
#include "views/GuiPropertyGrid.h"
#include "views/GuiTreeListCtrl.h"
#include "zentak/zkDebug.h"

namespace {

class BenchEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

// The gallery's tree: 640 x 260, light grey, three columns.
constexpr int TREE_X = 10;
constexpr int TREE_Y = 10;
constexpr int TREE_W = 640;
constexpr int TREE_H = 260;
constexpr int FOLDERS = 10;

struct Fixture {
    Fixture() {
        zkSetDebugFilter(0);
        engine = std::make_unique<BenchEngine>();
        aw = engine->createAppWindow(engine.get(), "Bench", 0, 0, 660, 320, SDL_WINDOW_SHOWN,
                                     SDL_Color{200, 200, 200, 255});
        SDL_RendererInfo info;
        SDL_GetRendererInfo(aw->renderer, &info);
        rendererName = info.name;
    }
    GuiTreeListCtrl* newTree() {
        auto* tree = new GuiTreeListCtrl(nullptr, 4001, TREE_X, TREE_Y, TREE_W, TREE_H,
                                         SDL_Color{240, 240, 240, 255}, GuiDefaultFont);
        tree->addColumn("Name", 300);
        tree->addColumn("Typ", 150);
        tree->addColumn("Größe", 120);
        aw->main_window->addChild(tree);
        return tree;
    }
    // The gallery's property grid: 640 x 300, white.
    GuiPropertyGrid* newGrid() {
        auto* grid = new GuiPropertyGrid(nullptr, -1, TREE_X, TREE_Y, TREE_W, 300,
                                         SDL_Color{255, 255, 255, 255}, GuiDefaultFont, GuiDefaultFace);
        aw->main_window->addChild(grid);
        return grid;
    }
    void remove(GuiObject* object) {
        GuiWindow* root = aw->main_window;
        root->setFocus(nullptr);
        root->mMouseCapture = nullptr;
        root->mChildren.clear();
        delete object;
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

void fill(GuiTreeListCtrl* tree, int filesPerFolder) {
    tree->reserve(static_cast<size_t>(FOLDERS * (filesPerFolder + 1)));
    for (int f = 0; f < FOLDERS; ++f) {
        const int folder = tree->addItem(-1, f, {"Ordner " + std::to_string(f), "Ordner", ""});
        for (int i = 0; i < filesPerFolder; ++i) {
            tree->addItem(folder, 1000 + i, {"Datei " + std::to_string(i) + ".txt", "Textdatei", "2 KB"});
        }
    }
}

// A filled tree scrolled to the middle of its rows, with one frame drawn.
GuiTreeListCtrl* middleTree(int filesPerFolder) {
    Fixture& f = fixture();
    GuiTreeListCtrl* tree = f.newTree();
    fill(tree, filesPerFolder);
    tree->setValueText("Ordner 5/Datei " + std::to_string(filesPerFolder / 2) + ".txt");
    f.frame();
    return tree;
}

SDL_Event wheel(int steps) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = fixture().aw->id;
    e.wheel.y = steps;
    e.wheel.mouseX = TREE_X + TREE_W / 2;
    e.wheel.mouseY = TREE_Y + TREE_H / 2;
    return e;
}

void BM_TreeFill(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        GuiTreeListCtrl* tree = f.newTree();
        fill(tree, static_cast<int>(state.range(0)));
        f.frame();
        state.PauseTiming();
        f.remove(tree);
        state.ResumeTiming();
    }
    state.SetLabel(f.rendererName);
}

// One wheel step and the frame that shows it; down and, at times, back up.
void BM_TreeWheelStep(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTreeListCtrl* tree = middleTree(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        f.send(wheel(n++ % 64 < 32 ? -1 : 1));
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.remove(tree);
}

// Closing or opening the folder shown at the top, and the frame that shows it.
void BM_TreeToggleFolder(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTreeListCtrl* tree = middleTree(static_cast<int>(state.range(0)));
    const int folder = tree->getItem(tree->getSelectedIndex())->parent;
    tree->scrollToTop();
    for (auto _ : state) {
        tree->toggleExpanded(folder, true);
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.remove(tree);
}

// A script's choice of a deep item: the path is looked up, the folder opened, the item
// scrolled into view and drawn.
void BM_TreeSelectByPath(benchmark::State& state) {
    Fixture& f = fixture();
    GuiTreeListCtrl* tree = middleTree(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        tree->setValueText("Ordner " + std::to_string(n % FOLDERS) + "/Datei " +
                           std::to_string((n * 7919) % state.range(0)) + ".txt");
        f.frame();
        ++n;
    }
    state.SetLabel(f.rendererName);
    f.remove(tree);
}

// The baseline: every row made anew by a depth-first walk, as after each change of a tree
// that keeps its rows as a plain list.
void BM_TreeRebuildAllRows(benchmark::State& state) {
    std::vector<GuiTreeItem> items;
    std::vector<int> roots;
    for (int f = 0; f < FOLDERS; ++f) {
        const int folder = static_cast<int>(items.size());
        roots.push_back(folder);
        items.push_back(GuiTreeItem{f, {"Ordner"}, -1, {}, true, 0});
        for (int i = 0; i < state.range(0); ++i) {
            items[static_cast<size_t>(folder)].children.push_back(static_cast<int>(items.size()));
            items.push_back(GuiTreeItem{i, {"Datei"}, folder, {}, true, 1});
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(GuiTreeRowsReference::visibleOrder(items, roots));
    }
}

void fill(GuiPropertyGrid* grid, int rows) {
    grid->addSection("Shape");
    grid->addString("Name", "PMASTER");
    grid->addInt("Width", 120);
    grid->addBool("Show Position", true);
    grid->addChoice("Flow Type", {"None", "Constant", "Pulse"}, 1);
    for (int i = 0; grid->getRowCount() < rows; ++i) {
        grid->addString("Eintrag " + std::to_string(i), "Dummy " + std::to_string(i));
    }
}

// A filled grid scrolled to its middle, with one frame drawn.
GuiPropertyGrid* middleGrid(int rows) {
    Fixture& f = fixture();
    GuiPropertyGrid* grid = f.newGrid();
    fill(grid, rows);
    SDL_Event e = wheel(-rows / 2);
    e.wheel.mouseY = TREE_Y + 150;
    f.send(e);
    f.frame();
    return grid;
}

void BM_GridFill(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        GuiPropertyGrid* grid = f.newGrid();
        fill(grid, static_cast<int>(state.range(0)));
        f.frame();
        state.PauseTiming();
        f.remove(grid);
        state.ResumeTiming();
    }
    state.SetLabel(f.rendererName);
}

void BM_GridWheelStep(benchmark::State& state) {
    Fixture& f = fixture();
    GuiPropertyGrid* grid = middleGrid(static_cast<int>(state.range(0)));
    int n = 0;
    for (auto _ : state) {
        SDL_Event e = wheel(n++ % 64 < 32 ? -1 : 1);
        e.wheel.mouseY = TREE_Y + 150;
        f.send(e);
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.remove(grid);
}

// What every frame of the window costs for the grid, which has no cache of its own.
void BM_GridFrame(benchmark::State& state) {
    Fixture& f = fixture();
    GuiPropertyGrid* grid = middleGrid(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.frame();
    }
    state.SetLabel(f.rendererName);
    f.remove(grid);
}

// A script sets the last row by name and reads it back.
void BM_GridValueTextOfLastRow(benchmark::State& state) {
    Fixture& f = fixture();
    GuiPropertyGrid* grid = middleGrid(static_cast<int>(state.range(0)));
    const std::string name = grid->getRow(grid->getRowCount() - 1)->name;
    int n = 0;
    for (auto _ : state) {
        grid->setValueTextOf(name, std::to_string(n++));
        std::string out;
        grid->getValueTextOf(name, out);
        benchmark::DoNotOptimize(out);
    }
    f.remove(grid);
}

}  // namespace

BENCHMARK(BM_TreeFill)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TreeWheelStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_TreeToggleFolder)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TreeSelectByPath)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_TreeRebuildAllRows)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_GridFill)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GridWheelStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_GridFrame)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_GridValueTextOfLastRow)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(200);
