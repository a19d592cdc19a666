// A small program on quorvin that is not the gallery, for the tests of the options every
// program has: one label showing the value of an option of its own (--farbe rot|blau) and
// a button that ends the program.

#include "app/GuiApplication.h"
#include "app/GuiProgram.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"

#include <string>

namespace {

std::string gColour = "keine";

class Probe : public GuiApplication {
    void onStart() override {
        GuiWindow* root = createMainWindow("Probe", 240, 100, SDL_WINDOW_SHOWN)->main_window;
        root->addChild(new GuiLabel(gColour, {10, 10, 200, 24}), "farbe");
        root->addChild(new GuiButton("Ende", {10, 50, 80, 26}), "ende");
    }
    void onCommand(AppWindow*, GuiEvent& ge) override {
        if (ge.cmd.cmd_id == GUI_CMD_BUTTON) {
            shutdown();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    return GuiProgram(argc, argv, "probe")
        .addOption({"--farbe", "FARBE", "rot oder blau: die Farbe, die das Etikett nennt",
                    [](const std::string& value, std::string& error) {
                        if (value != "rot" && value != "blau") {
                            error = "--farbe braucht rot oder blau";
                            return false;
                        }
                        gColour = value;
                        return true;
                    }})
        .run<Probe>();
}
