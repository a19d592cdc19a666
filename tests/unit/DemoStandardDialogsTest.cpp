// The demonstration's standard dialogs in the whole gallery: opened from their menu items and
// function keys, centred and modal with their titles and sizes, answered as a user does, and
// reported as one event-log line (and a debug statement for files and colours) before their
// windows go.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "DemoTestSupport.h"
#include "DialogTestSupport.h"
#include "demo/Gallery.h"
#include "dialogs/GuiColorPickerDialog.h"
#include "dialogs/GuiInputDialog.h"
#include "dialogs/GuiOpenFileDialog.h"
#include "dialogs/GuiSaveFileDialog.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;
namespace fs = std::filesystem;

namespace {

class StandardDialogsTest : public ::testing::Test {
protected:
    // Each test runs with HOME pointing at a fresh temporary directory holding one file,
    // notiz.txt, so the file dialogs start in a known directory with known entries.
    void SetUp() override {
        GuiSetLanguage("C");
        std::string pattern = (fs::temp_directory_path() / "quorvin-home-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // canonical resolves links in the temporary path, so home compares equal to the directory
        // the file dialogs report.
        home = fs::canonical(pattern).string();
        if (const char* old = std::getenv("HOME")) {
            savedHome = old;
        }
        setenv("HOME", home.c_str(), 1);
        // The one regular file; the open dialog's entry count and the F7 answer rely on it.
        std::ofstream(home + "/notiz.txt") << "x";
        demo = std::make_unique<TestDemo>();
        mainWindow = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H,
                                           SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
        ASSERT_NE(mainWindow, nullptr);
        MainAppWindow = mainWindow;
        gallery = &demo->buildGallery(mainWindow);
        demo->setDemoRunner(&recorder);
    }
    void TearDown() override {
        demo->setDemoRunner(nullptr);
        demo.reset();
        // HOME is restored to its earlier value, or removed if there was none, before the
        // directory is deleted.
        if (savedHome) {
            setenv("HOME", savedHome->c_str(), 1);
        } else {
            unsetenv("HOME");
        }
        std::error_code ec;
        fs::remove_all(home, ec);
    }
    void deliver(SDL_Event e) { demo->handlePolledEvent(e); }
    // The pointer moves to the centre of r before the press and the release.
    void clickAt(AppWindow* w, const SDL_Rect& r) {
        const int x = r.x + r.w / 2;
        const int y = r.y + r.h / 2;
        deliver(mouseMotion(w->id, x, y));
        deliver(mouseDown(w->id, x, y));
        deliver(mouseUp(w->id, x, y));
    }
    void clickPart(AppWindow* w, const std::string& name) {
        GuiObject* owner = nullptr;
        SDL_Rect r{};
        ASSERT_TRUE(w->main_window->findPart(name, owner, r)) << name;
        clickAt(w, r);
    }
    void clickNamed(AppWindow* w, const std::string& name) {
        GuiObject* target = w->main_window->findByName(name);
        ASSERT_NE(target, nullptr) << name;
        clickAt(w, target->rect());
    }
    // Opens by a function key ("F7") or by menu and item ("dialogs/dlg_color").
    void openBy(const std::string& opener) {
        // Without a slash the string is a key name for SDL_GetKeyFromName; with one, the part
        // before it is the menu and the rest is its item, each clicked in turn.
        const std::size_t slash = opener.find('/');
        if (slash == std::string::npos) {
            deliver(keyDown(mainWindow->id, SDL_GetKeyFromName(opener.c_str())));
            return;
        }
        clickPart(mainWindow, opener.substr(0, slash));
        clickPart(mainWindow, opener.substr(slash + 1));
    }
    std::string lastLogLine() const {
        const std::string& text = gallery->eventLog->text();
        const std::size_t nl = text.rfind('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }

    std::string home;
    std::optional<std::string> savedHome;
    ScopedLanguageEnv env;
    CommandRecorder recorder;
    std::unique_ptr<TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* mainWindow = nullptr;
};

// Four openers reach the open dialog, three the save dialog and two the colour picker; every
// opener of a dialog must give the same title and size.
TEST_F(StandardDialogsTest, OpenersTitlesSizesAndStartState) {
    const struct {
        const char* opener;
        const char* title;
        const char* className;
        int w, h;
    } cases[] = {
        {"F7", "Datei öffnen", "GuiOpenFileDialog", 480, 420},
        {"dialogs/dlg_open", "Datei öffnen", "GuiOpenFileDialog", 480, 420},
        {"dialogs/dlg_open_png", "Datei öffnen", "GuiOpenFileDialog", 480, 420},
        {"file/file_open", "Datei öffnen", "GuiOpenFileDialog", 480, 420},
        {"F8", "Datei speichern", "GuiSaveFileDialog", 480, 420},
        {"dialogs/dlg_save", "Datei speichern", "GuiSaveFileDialog", 480, 420},
        {"file/file_save", "Datei speichern", "GuiSaveFileDialog", 480, 420},
        {"F9", "Farbe wählen", "GuiColorPickerDialog", 320, 310},
        {"dialogs/dlg_color", "Farbe wählen", "GuiColorPickerDialog", 320, 310},
        {"dialogs/dlg_input", "Eingabe", "GuiInputDialog", 420, 117},
        {"dialogs/dlg_input_multi", "Eingabe, mehrzeilig", "GuiInputDialog", 420, 213},
    };
    // Each dialog is checked right after opening, then cancelled with Escape, which logs the class
    // name followed by abgebrochen.
    for (const auto& c : cases) {
        openBy(c.opener);
        auto* dialog = dynamic_cast<GuiDialog*>(demo->m_modal);
        ASSERT_NE(dialog, nullptr) << c.opener;
        AppWindow* aw = dialog->mAppWindow;
        // className() names the dialog's class; the same name starts the log line checked after
        // Escape.
        EXPECT_STREQ(dialog->className(), c.className) << c.opener;
        EXPECT_EQ(aw->title, c.title) << c.opener;
        EXPECT_EQ(aw->w, c.w) << c.opener;
        EXPECT_EQ(aw->h, c.h) << c.opener;
        // File dialogs start in HOME, with focus in the file name field.
        if (auto* files = dynamic_cast<GuiFileDialog*>(dialog)) {
            EXPECT_EQ(files->getCurrentDir(), home) << c.opener;
            EXPECT_TRUE(files->getFilenameCtrl()->mHasFocus) << c.opener;
            const bool pngOnly = std::string(c.opener) == "dialogs/dlg_open_png";
            // The PNG filter hides notiz.txt, leaving only [..].
            EXPECT_EQ(files->getEntryCount(), pngOnly ? 1 : 2) << c.opener << ": [..] and notiz.txt";
            const bool save = dynamic_cast<GuiSaveFileDialog*>(dialog) != nullptr;
            EXPECT_EQ(files->getFilenameText(), save ? "unbenannt.txt" : "") << c.opener;
        }
        if (auto* picker = dynamic_cast<GuiColorPickerDialog*>(dialog)) {
            // The colour picker starts from the colour shown in hex form as #285ADCFF.
            EXPECT_EQ(GuiColorPickerDialog::formatHex(picker->getSelectedColor()), "#285ADCFF");
        }
        if (auto* input = dynamic_cast<GuiInputDialog*>(dialog)) {
            // The single-line input (height 117) starts with Rechteck, the multi-line one (213)
            // with Erste Zeile.
            EXPECT_EQ(input->getValue(), aw->h == 117 ? "Rechteck" : "Erste Zeile");
        }
        deliver(keyDown(aw->id, SDLK_ESCAPE));
        EXPECT_EQ(lastLogLine(), std::string(c.className) + ": abgebrochen") << c.opener;
        EXPECT_EQ(std::count(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw), 0) << c.opener;
    }
}

TEST_F(StandardDialogsTest, AnswersAreLoggedAsResultLines) {
    // Debug output is captured at info level, so each expected line can be searched for in it.
    CapturedDebugOutput debug(ZK_LEVEL_INFO);
    const struct {
        const char* opener;
        // Each answer runs against the dialog's window; the lambdas capture the fixture by
        // reference for deliver, clickNamed, clickAt and home.
        std::function<void(AppWindow*)> answer;
        std::string line;
        bool debugLine;
    } cases[] = {
        {"F7",
         [&](AppWindow* aw) {
             // The name is typed into the field and Enter accepts it; the log then shows the full
             // path under home.
             static_cast<GuiFileDialog*>(aw->main_window)->getFilenameCtrl()->setText("notiz.txt");
             deliver(keyDown(aw->id, SDLK_RETURN));
         },
         "GuiOpenFileDialog: " + home + "/notiz.txt", true},
        {"F8", [&](AppWindow* aw) { clickNamed(aw, "ok"); }, "GuiSaveFileDialog: " + home + "/unbenannt.txt",
         true},
        {"F8", [&](AppWindow* aw) { clickNamed(aw, "cancel"); }, "GuiSaveFileDialog: abgebrochen", true},
        {"F9",
         [&](AppWindow* aw) {
             // Clicks preset 2 and runs one frame for the picker's window before Enter; the
             // expected result is #DC2828FF.
             auto* picker = static_cast<GuiColorPickerDialog*>(aw->main_window);
             clickAt(aw, picker->getPresetRect(2));
             demo->onFrame(aw);
             deliver(keyDown(aw->id, SDLK_RETURN));
         },
         "GuiColorPickerDialog: #DC2828FF", true},
        {"dialogs/dlg_input",
         [&](AppWindow* aw) {
             // Text typed into the single-line field is appended to the preset, so " 2" makes
             // Rechteck 2.
             deliver(textInput(aw->id, " 2"));
             deliver(keyDown(aw->id, SDLK_RETURN));
         },
         "GuiInputDialog: Rechteck 2", false},
        {"dialogs/dlg_input_multi",
         [&](AppWindow* aw) {
             // In the multi-line field Enter starts a new line instead of accepting; OK then
             // accepts, and the log joins the lines with a vertical bar.
             deliver(keyDown(aw->id, SDLK_RETURN));
             deliver(textInput(aw->id, "Zweite"));
             clickNamed(aw, "ok");
         },
         "GuiInputDialog: Erste Zeile|Zweite", false},
    };
    for (const auto& c : cases) {
        openBy(c.opener);
        auto* dialog = dynamic_cast<GuiDialog*>(demo->m_modal);
        ASSERT_NE(dialog, nullptr) << c.line;
        AppWindow* aw = dialog->mAppWindow;
        c.answer(aw);
        // Every answer closes the modal and destroys its window.
        EXPECT_EQ(demo->m_modal, nullptr) << c.line;
        EXPECT_EQ(lastLogLine(), c.line);
        // The cancelled save also leaves its line in the debug output; input results leave none.
        EXPECT_EQ(debug.text().find(c.line) != std::string::npos, c.debugLine) << c.line;
        EXPECT_EQ(std::count(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw), 0) << c.line;
    }
}

// The title-bar button of a dialog's window cancels that dialog, as Escape does; the program
// goes on. Only the main window's ends it.
TEST_F(StandardDialogsTest, ClosingADialogWindowCancelsItClosingTheMainWindowEnds) {
    const struct {
        const char* opener;
        const char* line;
    } cases[] = {
        {"F7", "GuiOpenFileDialog: abgebrochen"},
        {"F8", "GuiSaveFileDialog: abgebrochen"},
        {"F9", "GuiColorPickerDialog: abgebrochen"},
        {"dialogs/dlg_input", "GuiInputDialog: abgebrochen"},
        {"dialogs/dlg_input_multi", "GuiInputDialog: abgebrochen"},
        {"dialogs/dlg_msg_ok", "Dialog: OK"},  // its Escape answers OK
        {"dialogs/dlg_msg_yes_no", "Dialog: Nein"},
        {"F3", "Dialog: Abbrechen"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the MODAL_CLOSED count covers just this close.
        recorder.commands.clear();
        openBy(c.opener);
        auto* dialog = dynamic_cast<GuiDialog*>(demo->m_modal);
        ASSERT_NE(dialog, nullptr) << c.opener;
        AppWindow* aw = dialog->mAppWindow;
        // A close request for the dialog's window only, not for the main window.
        deliver(windowEvent(aw->id, SDL_WINDOWEVENT_CLOSE));
        EXPECT_FALSE(demo->mQuitRequest) << c.opener << ": the program goes on";
        EXPECT_EQ(demo->m_modal, nullptr) << c.opener;
        EXPECT_EQ(lastLogLine(), c.line);
        // Exactly one GUI_CMD_MODAL_CLOSED per close, whatever the kind of dialog.
        ASSERT_EQ(std::count_if(recorder.commands.begin(), recorder.commands.end(),
                                [](const GuiCommandPayload& p) { return p.cmd_id == GUI_CMD_MODAL_CLOSED; }),
                  1)
            << c.opener;
        EXPECT_EQ(std::count(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw), 0) << c.opener;
    }
    // After all these closes, a normal gallery button still logs its line.
    clickNamed(mainWindow, "button1");
    EXPECT_EQ(lastLogLine(), "Button: button1") << "the gallery still answers";

    // The same close event on the main window sets mQuitRequest.
    deliver(windowEvent(mainWindow->id, SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(demo->mQuitRequest);
}

}  // namespace
