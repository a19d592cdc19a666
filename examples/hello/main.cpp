// The smallest program on quorvin: one window with a label, a button and a text field. A
// click on the button changes the label; closing the window ends the program with 0. Every
// option of a program on quorvin comes with it (hello --help):
//
//   hello                                       opens the window
//   hello --headless --testmode --demo hello.demo   plays the screenplay, 0 when it passes

#include <quorvin/quorvin.h>

#include <string>

namespace {

const SDL_Color FACE{200, 200, 200, 255};

class Hello : public GuiApplication {
    void onStart() override {
        GuiWindow* root = createMainWindow("Hello", 360, 140, SDL_WINDOW_SHOWN, FACE)->main_window;
        label = root->addChild(new GuiLabel(nullptr, -1, 20, 16, 320, 24, FACE, "Not clicked yet",
                                            GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
        button =
            root->addChild(new GuiButton(nullptr, 1, 20, 50, 120, 30, FACE, "Click me", GuiDefaultFont, 0));
        auto* text = root->addChild(new GuiTextCtrl(nullptr, -1, 20, 96, 320, 26, GUI_COLOR_WHITE,
                                                    GuiDefaultFace, GUI_TEXTCTRL_NONE));
        label->setName("label");
        button->setName("button");
        text->setName("text");
        root->setFocus(text);
    }

    void onCommand(AppWindow*, GuiEvent& ge) override {
        if (ge.cmd.cmd_id == GUI_CMD_BUTTON && ge.cmd.source == button) {
            ++clicks;
            label->setValueText(clicks == 1 ? "Clicked once"
                                            : "Clicked " + std::to_string(clicks) + " times");
        }
    }

    GuiLabel* label = nullptr;
    GuiButton* button = nullptr;
    int clicks = 0;
};

}  // namespace

int main(int argc, char** argv) {
    // A window this small costs less on SDL's software renderer than through OpenGL on a CPU
    // rasteriser; SDL_RENDER_DRIVER in the environment still chooses.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return GuiProgram(argc, argv, "hello").run<Hello>();
}
