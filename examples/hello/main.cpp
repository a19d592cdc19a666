// The smallest program on quorvin: one window with a label, a button and a text field. A
// click on the button changes the label; closing the window ends the program with 0. Every
// option of a program on quorvin comes with it (hello --help):
//
//   hello                                            opens the window
//   hello --headless --testmode --demo hello.demo    plays its screenplay, 0 when it passes

#include <quorvin/quorvin.h>

#include <string>

class Hello : public GuiApplication {
    void onStart() override {
        GuiWindow* root = createMainWindow("Hello", 360, 140, SDL_WINDOW_SHOWN)->main_window;
        label = root->addChild(new GuiLabel("Not clicked yet", {20, 16, 320, 24}), "label");
        button = root->addChild(new GuiButton("Click me", {20, 50, 120, 30}), "button");
        root->setFocus(root->addChild(new GuiTextCtrl({20, 96, 320, 26}), "text"));
    }

    // What the controls report; here only the button does.
    void onCommand(AppWindow*, GuiEvent& ge) override {
        if (ge.cmd.source == button) {
            ++clicks;
            label->setValueText(clicks == 1 ? "Clicked once"
                                            : "Clicked " + std::to_string(clicks) + " times");
        }
    }

    GuiLabel* label = nullptr;
    GuiButton* button = nullptr;
    int clicks = 0;
};

int main(int argc, char** argv) {
    // A window this small is drawn for less by SDL's software renderer.
    return GuiProgram(argc, argv, "hello").preferSoftwareRenderer().run<Hello>();
}
