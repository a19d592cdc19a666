// The application class without the gallery: a program of its own opens a message box, an
// input dialog and a file dialog, and each is answered by mouse and by key, accepted and
// cancelled; the program hears its own commands in onCommand and each dialog's answer in
// onDialogClosed, and the dialog's window goes afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MoTestSupport.h"
#include "ProcessRunner.h"
#include "TestSupport.h"
#include "app/GuiApplication.h"
#include "controls/GuiButton.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "engine/GuiWindow.h"
#include "i18n/GuiTranslation.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// Records every command and every dialog result. The using declaration makes handlePolledEvent
// public so the fixture can hand events to it directly.
class Program : public GuiApplication {
public:
    using GuiEngine::handlePolledEvent;

    void onCommand(AppWindow*, GuiEvent& ge) override { commands.push_back(ge.cmd); }
    // The result is recorded before the hook runs, so a hook that opens a new dialog finds the
    // first answer already counted.
    void onDialogClosed(GuiDialog* dialog, ModalResult result) override {
        results.push_back(result);
        if (onClosed) {
            onClosed(dialog, result);
        }
    }

    std::vector<GuiCommandPayload> commands;
    std::vector<ModalResult> results;
    // An optional hook, called with the closing dialog while it still exists. A hook may clear
    // itself.
    std::function<void(GuiDialog*, ModalResult)> onClosed;
};

class GuiApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The "C" language keeps the dialog captions untranslated.
        GuiSetLanguage("C");
        // Cleared before the window is made. The first test shows that the new window then takes
        // this slot.
        MainAppWindow = nullptr;
        app = std::make_unique<Program>();
        main = app->createMainWindow("Programm", 500, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(main, nullptr);
        // addChild returns the child it is given. The button, id 7, sits at 20,20 in the main
        // root.
        button = app->mainRoot()->addChild(
            new GuiButton(nullptr, 7, 20, 20, 100, 30, GUI_COLOR_FACE, "Los", GuiDefaultFont, 0));
    }
    void TearDown() override { app.reset(); }

    // Goes straight to handlePolledEvent and skips the event queue.
    void deliver(SDL_Event e) { app->handlePolledEvent(e); }
    void click(AppWindow* w, GuiObject* target) {
        ASSERT_NE(target, nullptr);
        const int x = target->mX + target->mWidth / 2;
        const int y = target->mY + target->mHeight / 2;
        deliver(mouseDown(w->id, x, y));
        deliver(mouseUp(w->id, x, y));
    }
    void key(AppWindow* w, SDL_Keycode sym) { deliver(keyDown(w->id, sym)); }
    // The window of the open dialog.
    AppWindow* dialogWindow() const {
        // m_modal is the open dialog's root and is null while no dialog is open.
        GuiWindow* modal = app->m_modal;
        return modal ? modal->mAppWindow : nullptr;
    }

    // Declared before app, so it is built before app and destroyed after it, since members are
    // destroyed in reverse order.
    ScopedLanguageEnv env;
    std::unique_ptr<Program> app;
    AppWindow* main = nullptr;
    GuiButton* button = nullptr;
};

TEST_F(GuiApplicationTest, TheFirstWindowIsTheMainWindowAndItsCommandsReachOnCommand) {
    EXPECT_EQ(MainAppWindow, main);
    EXPECT_EQ(app->mainRoot(), main->main_window);
    click(main, button);
    ASSERT_EQ(app->commands.size(), 1u);
    EXPECT_EQ(app->commands[0].cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(app->commands[0].source, button);
}

// How each dialog is opened, answered and read back, by mouse and by key.
TEST_F(GuiApplicationTest, EveryDialogIsDrivenToAcceptAndCancelByMouseAndByKey) {
    namespace fs = std::filesystem;
    TempDir folder;
    // A one-byte file, so the file dialog has a real entry to select.
    std::ofstream(fs::path(folder.path()) / "brief.txt") << "x";
    enum class Answer { MouseOk, MouseCancel, Return, Escape };
    const struct {
        const char* name;
        std::function<GuiDialog*()> open;
        std::function<void(GuiDialog*)> prepare;  // what the user does before answering
    } dialogs[] = {
        {"message box",
         []() -> GuiDialog* { return GuiMessageBox("Weiter?", "Frage", GUI_MB_OK_CANCEL, -1, -1); },
         [](GuiDialog*) {}},
        {"input dialog",
         []() -> GuiDialog* { return GuiInputBox("Name:", "Eingabe", "Rechteck", GUI_INPUT_NONE); },
         [](GuiDialog* d) { static_cast<GuiInputDialog*>(d)->getTextCtrl()->setValueText("Kreis"); }},
        {"file dialog", [&]() -> GuiDialog* { return GuiFileOpenBox("Öffnen", folder.path()); },
         [](GuiDialog* d) { static_cast<GuiFileDialog*>(d)->getFilenameCtrl()->setValueText("brief.txt"); }},
    };
    // Three dialogs times four answers gives twelve runs. Each run opens a new dialog, and only
    // MouseOk and Return count as accepting.
    for (const auto& d : dialogs) {
        for (Answer answer : {Answer::MouseOk, Answer::MouseCancel, Answer::Return, Answer::Escape}) {
            SCOPED_TRACE(std::string(d.name) + " answer " + std::to_string(static_cast<int>(answer)));
            app->results.clear();
            GuiDialog* dialog = d.open();
            ASSERT_NE(dialog, nullptr);
            AppWindow* window = dialogWindow();
            ASSERT_NE(window, nullptr);
            // The id is copied now because the window is freed along with the dialog. byId is
            // checked with it afterwards.
            const Uint32 windowId = window->id;  // the window is freed with the dialog
            EXPECT_EQ(window->main_window, dialog);
            d.prepare(dialog);
            const bool accept = answer == Answer::MouseOk || answer == Answer::Return;
            std::string value;  // what the dialog says it was given, read while it still exists
            // The value is read inside the hook while the dialog still exists. The input dialog
            // gives its text, the file dialog gives the file-name part of the selected path, and a
            // cancel gives an empty string.
            app->onClosed = [&](GuiDialog* closed, ModalResult) {
                EXPECT_EQ(closed, dialog);
                if (auto* input = dynamic_cast<GuiInputDialog*>(closed)) {
                    value = input->wasAccepted() ? input->getValue() : "";
                } else if (auto* files = dynamic_cast<GuiFileDialog*>(closed)) {
                    value =
                        files->wasAccepted() ? fs::path(files->getSelectedPath()).filename().string() : "";
                }
            };
            switch (answer) {
                case Answer::MouseOk:
                    click(window, dialog->findByName("ok"));
                    break;
                case Answer::MouseCancel:
                    click(window, dialog->findByName("cancel"));
                    break;
                case Answer::Return:
                    key(window, SDLK_RETURN);
                    break;
                case Answer::Escape:
                    key(window, SDLK_ESCAPE);
                    break;
            }
            // Every answer must produce exactly one result, and the modal slot must be empty
            // afterwards.
            ASSERT_EQ(app->results.size(), 1u);
            EXPECT_EQ(app->results[0], accept ? ModalResult::Ok : ModalResult::Cancel);
            EXPECT_EQ(app->m_modal, nullptr);
            EXPECT_EQ(app->byId(windowId), nullptr) << "the dialog's window is gone";
            if (std::string(d.name) == "input dialog") {
                EXPECT_EQ(value, accept ? "Kreis" : "");
            } else if (std::string(d.name) == "file dialog") {
                EXPECT_EQ(value, accept ? "brief.txt" : "");
            }
            app->onClosed = nullptr;
        }
    }
    // Across all twelve runs, the dialogs' own buttons send nothing to onCommand.
    EXPECT_TRUE(app->commands.empty()) << "the dialogs' buttons are not the program's commands";
}

// While a dialog is open the main window takes no input and sends no commands.
TEST_F(GuiApplicationTest, ADialogKeepsTheMainWindowFromTheUser) {
    // While the message box is open, the click on the main button is dropped. After Return closes
    // the box, the same click yields one command.
    ASSERT_NE(GuiMessageBox("Halt", "Meldung", GUI_MB_OK, -1, -1), nullptr);
    click(main, button);
    EXPECT_TRUE(app->commands.empty());
    key(dialogWindow(), SDLK_RETURN);
    click(main, button);
    EXPECT_EQ(app->commands.size(), 1u);
}

// A dialog opened while another one's answer is read: the second is modal at once and
// answered like the first.
TEST_F(GuiApplicationTest, ADialogOpenedFromAnotherDialogsAnswerIsDrivenToo) {
    GuiMessageBox("Erst", "Eins", GUI_MB_OK, -1, -1);
    // The hook clears itself before opening the input box, so closing the second dialog does not
    // open a third.
    app->onClosed = [&](GuiDialog*, ModalResult) {
        app->onClosed = nullptr;
        GuiInputBox("Dann:", "Zwei", "", GUI_INPUT_NONE);
    };
    key(dialogWindow(), SDLK_RETURN);
    ASSERT_NE(dynamic_cast<GuiInputDialog*>(app->m_modal), nullptr);
    key(dialogWindow(), SDLK_ESCAPE);
    // Return accepted the first dialog and Escape cancelled the second, in that order.
    EXPECT_EQ(app->results, (std::vector<ModalResult>{ModalResult::Ok, ModalResult::Cancel}));
    EXPECT_EQ(app->m_modal, nullptr);
    // Only the main window remains in the global window list.
    EXPECT_EQ(GuiGlobalWindowList.size(), 1u) << "both dialog windows are gone";
}

}  // namespace
