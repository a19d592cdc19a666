// A program that keeps its engine in a static object and leaves it to the exit handlers:
// with QUORVIN_STATIC_LOCAL in a function-local static (made after the toolkit's first
// caches), otherwise in a global made before main. Two windows draw text, pictures and a
// text field, so that every per-renderer cache holds something when the engine goes.
// Ends with 0; a crash or a sanitizer report at exit fails the test.

#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"
#include "views/GuiComboBox.h"
#include "zentak/zkDebug.h"

namespace {

class App : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override {
        aw->main_window->update(GuiClock::now());
        aw->main_window->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
    }
    void onEvent(AppWindow* aw, GuiEvent& ge) override {
        if (ge.type == GE_RawSDL) {
            aw->main_window->handleEvent(ge);
        }
    }

    void openWindows() {
        const SDL_Color face{200, 200, 200, 255};
        for (const char* title : {"Erstes", "Zweites"}) {
            AppWindow* aw = createAppWindow(this, title, 0, 0, 320, 200, SDL_WINDOW_SHOWN, face);
            GuiWindow* root = aw->main_window;
            root->addChild(new GuiLabel(nullptr, -1, 10, 10, 200, 24, face, title, GuiDefaultFont, 0));
            root->addChild(new GuiButton(nullptr, 1, 10, 40, 120, 30, face, "Knopf", GuiDefaultFont, 0));
            auto* combo = new GuiComboBox(nullptr, 2, 10, 80, 150, 24, SDL_Color{255, 255, 255, 255},
                                          SDL_Color{0, 0, 0, 255}, GuiDefaultFont, 120);
            combo->addItem(1, "Apfel");
            root->addChild(combo);
            auto* text = new GuiTextCtrl(nullptr, 3, 10, 120, 200, 26, SDL_Color{255, 255, 255, 255},
                                         GuiDefaultFace, GUI_TEXTCTRL_NONE);
            root->addChild(text);
            text->setValueText("Text mit Glyphen");
        }
        // Three frames each: textures are retired by the first ones and still wait in the
        // bins when the program ends.
        for (int frame = 0; frame < 3; ++frame) {
            for (AppWindow* aw : GuiGlobalWindowList) {
                onFrame(aw);
            }
        }
    }
};

#ifdef QUORVIN_STATIC_LOCAL
App& app() {
    static App engine;
    return engine;
}
#else
App engine;
App& app() {
    return engine;
}
#endif

}  // namespace

int main() {
    zkSetDebugFilter(1);
    app().openWindows();
    return 0;
}
