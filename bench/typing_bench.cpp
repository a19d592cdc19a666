// Typing at full speed: 1,000 characters queued at once (as a fast typist, a paste tool or
// xdotool gives them) into a multi-line text field in a window of the gallery's size, and the
// wall time until the frame that shows the last one, with the loop paced as in a program.
// Run under Xvfb for SDL's default renderer, or with SDL_RENDER_DRIVER=software.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GuiApplication.h"
#include "engine/AppWindow.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"
#include "zentak/zkDebug.h"

namespace {

class TypingApp : public GuiApplication {
public:
    void onStart() override {
        GuiWindow* root = createMainWindow("Tippen", 1900, 960, SDL_WINDOW_SHOWN)->main_window;
        text = root->addChild(new GuiTextCtrl(SDL_Rect{10, 10, 900, 600}, GUI_TEXTCTRL_MULTILINE), "text");
        root->setFocus(text);
        // Every pass paced, so that the last pass ends after at most one frame period
        // instead of waiting for an event that never comes.
        setFramesOnDemand(false);
    }
    // One pass of the program's loop, waits included.
    void pass() { runPass(); }
    // Passes until no event is queued.
    void drain() {
        while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
            pass();
        }
    }
    GuiTextCtrl* text = nullptr;
};

TypingApp& app() {
    static std::unique_ptr<TypingApp> instance = [] {
        zkSetDebugFilter(0);
        auto a = std::make_unique<TypingApp>();
        std::string error;
        if (!a->start(error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(1);
        }
        return a;
    }();
    return *instance;
}

void BM_TypeAtFullSpeed(benchmark::State& state) {
    TypingApp& a = app();
    const Uint32 window = SDL_GetWindowID(a.mainRoot()->mAppWindow->window);
    for (auto _ : state) {
        state.PauseTiming();
        a.text->setValueText("");
        a.drain();
        for (int i = 0; i < state.range(0); ++i) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = window;
            e.text.text[0] = static_cast<char>('a' + i % 26);
            SDL_PushEvent(&e);
        }
        state.ResumeTiming();
        // The pass that empties the queue draws: the last key is shown when this returns.
        a.drain();
    }
    std::string value;
    a.text->getValueText(value);
    if (value.size() != static_cast<size_t>(state.range(0))) {
        state.SkipWithError("not every key arrived");
    }
}
BENCHMARK(BM_TypeAtFullSpeed)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
