// Cost of one frame of a window whose 50 children draw through their render caches and did
// not change, against the same window drawing every child directly.
// Run under Xvfb for SDL's default renderer, or with SDL_RENDER_DRIVER=software.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/GuiObject.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

namespace {

// Both engine hooks are empty, so the benchmark adds no frame or event handling of its own to the
// rendering that frame() drives.
class BenchEngine : public GuiEngine {
public:
    void onFrame(AppWindow*) override {}
    void onEvent(AppWindow*, GuiEvent&) override {}
};

// A control that draws a framed box with a caption, as buttons and labels do.
class Tile : public GuiObject {
public:
    Tile(int x, int y, std::string text)
        : GuiObject(nullptr, 0, x, y, 140, 30, SDL_Color{192, 192, 192, 255}), mText(std::move(text)) {}
    void handleEvent(GuiEvent&) override {}
    // Every tile asks for a render cache, so the cached runs have one per tile to draw from.
    bool wantsRenderCache() const override { return true; }
    void render(SDL_Renderer* r) override {
        GuiObject::render(r);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_Rect frame = rect();
        SDL_RenderDrawRect(r, &frame);
        GuiTextPainter::draw(r, GuiDefaultFont, mText, SDL_Color{0, 0, 0, 255}, mX + 6, mY + 6);
    }

private:
    std::string mText;
};

struct Fixture {
    Fixture() {
        zkSetDebugFilter(0);
        engine = std::make_unique<BenchEngine>();
        aw = engine->createAppWindow(engine.get(), "Bench", 0, 0, 1900, 960, SDL_WINDOW_SHOWN,
                                     SDL_Color{200, 200, 200, 255});
        // Ten tiles per row, 150 px apart (140 wide, 10 px gap), and five rows 40 px apart; for
        // example, tile 23 sits at (10 + 3*150, 10 + 2*40) = (460, 90).
        for (int i = 0; i < 50; ++i) {
            aw->main_window->addChild(
                new Tile(10 + (i % 10) * 150, 10 + (i / 10) * 40, "Kachel " + std::to_string(i)));
        }
        // The renderer's name becomes the benchmark label, so each result shows which driver
        // produced it.
        SDL_RendererInfo info;
        SDL_GetRendererInfo(aw->renderer, &info);
        rendererName = info.name;
    }
    std::unique_ptr<BenchEngine> engine;
    AppWindow* aw = nullptr;
    std::string rendererName;
};

void frame(benchmark::State& state, bool cache, bool present) {
    Fixture f;
    GuiWindow* root = f.aw->main_window;
    // Marking the decision as made and setting the flag fixes the cache on or off for the whole
    // run, rather than leaving the choice to the window.
    root->mRenderCacheDecided = true;
    root->mRenderCacheEnabled = cache;
    // This untimed first render keeps the cost of building the caches out of the measured steps.
    root->render(f.aw->renderer);  // fills the caches
    for (auto _ : state) {
        root->render(f.aw->renderer);
        // With present, each step ends in a swap. Without it, the queued commands are only
        // flushed.
        if (present) {
            SDL_RenderPresent(f.aw->renderer);
        } else {
            SDL_RenderFlush(f.aw->renderer);
        }
    }
    state.SetLabel(f.rendererName);
}

void BM_Frame50CachedChildren(benchmark::State& state) {
    frame(state, true, false);
}
void BM_Frame50DirectChildren(benchmark::State& state) {
    frame(state, false, false);
}
void BM_Frame50CachedChildrenWithPresent(benchmark::State& state) {
    frame(state, true, true);
}
void BM_Frame50DirectChildrenWithPresent(benchmark::State& state) {
    frame(state, false, true);
}

BENCHMARK(BM_Frame50CachedChildren)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame50DirectChildren)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame50CachedChildrenWithPresent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame50DirectChildrenWithPresent)->Unit(benchmark::kMicrosecond);

}  // namespace
