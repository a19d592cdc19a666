// The smallest program on quorvin: one window with a label, a button and a text field. A
// click on the button changes the label; closing the window ends the program with 0. It
// draws only when something changed, so it idles at next to no CPU.
//
//   hello                          opens the window
//   hello --testmode SCREENPLAY    plays a screenplay and ends by itself (0 passed, 1 failed)

#include <quorvin/controls/GuiButton.h>
#include <quorvin/controls/GuiLabel.h>
#include <quorvin/engine/GuiClock.h>
#include <quorvin/engine/GuiEngine.h>
#include <quorvin/engine/GuiWindow.h>
#include <quorvin/runner/GuiDemoRunner.h>
#include <quorvin/text/GuiTextCtrl.h>
#include <quorvin/zentak/zkDebug.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

const SDL_Color FACE{200, 200, 200, 255};
const SDL_Color WHITE{255, 255, 255, 255};

class Hello : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override {
        aw->main_window->update(GuiClock::now());
        aw->main_window->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
    }

    void onEvent(AppWindow* aw, GuiEvent& ge) override {
        if (ge.type == GE_RawSDL) {
            aw->main_window->handleEvent(ge);
        } else if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source == button) {
            ++clicks;
            label->setValueText(clicks == 1 ? "Clicked once"
                                            : "Clicked " + std::to_string(clicks) + " times");
        }
    }

    void build(GuiWindow* root) {
        label = root->addChild(new GuiLabel(nullptr, -1, 20, 16, 320, 24, FACE, "Not clicked yet",
                                            GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        button =
            root->addChild(new GuiButton(nullptr, 1, 20, 50, 120, 30, FACE, "Click me", GuiDefaultFont, 0));
        auto* text = root->addChild(
            new GuiTextCtrl(nullptr, -1, 20, 96, 320, 26, WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
        label->setName("label");
        button->setName("button");
        text->setName("text");
        root->setFocus(text);
    }

    GuiLabel* label = nullptr;
    GuiButton* button = nullptr;
    int clicks = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // Errors and warnings only; QUORVIN_DEBUG in the environment overrides this.
    zkSetDebugFilter(ZK_LEVEL_ERROR | ZK_LEVEL_WARNING);

    // A window this small is drawn and shown for less on SDL's software renderer than
    // through OpenGL, above all where OpenGL is Mesa's rasteriser on the CPU; with its
    // blinking caret the program then idles at well under a millisecond of CPU per second.
    // Hints of normal priority: SDL_RENDER_DRIVER in the environment still chooses.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

    std::unique_ptr<GuiDemoRunner> runner;  // outlives the engine, which only borrows it
    Hello app;
    app.setFramesOnDemand(true);
    if (argc == 3 && std::string(argv[1]) == "--testmode") {
        runner = std::make_unique<GuiDemoRunner>(&app);
        if (!runner->load(argv[2])) {
            SDL_Log("%s", runner->error().c_str());
            return 2;
        }
        app.setDemoRunner(runner.get());
    } else if (argc != 1) {
        SDL_Log("usage: hello [--testmode SCREENPLAY]");
        return 2;
    }

    try {
        MainAppWindow = app.createAppWindow(&app, "Hello", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                            360, 140, SDL_WINDOW_SHOWN, FACE);
    } catch (const std::runtime_error& e) {  // no display, or no renderer for it
        SDL_Log("The window cannot be opened: %s", e.what());
        return 2;
    }
    if (!MainAppWindow) {
        return 2;
    }
    app.build(MainAppWindow->main_window);
    app.run();
    return runner && runner->state() != GuiDemoRunner::State::Finished ? 1 : 0;
}
