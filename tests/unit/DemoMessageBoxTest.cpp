// The demonstration's message boxes and its test dialog driven through the engine's event
// handling and Demo::onEvent exactly as the main loop does: opened from the menu ids, F3 and
// F4, answered by click, Enter and Escape, reported as GUI_CMD_MODAL_CLOSED and destroyed
// afterwards.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "DemoTestSupport.h"
#include "DialogTestSupport.h"
#include "controls/GuiButton.h"
#include "demo/Demo.h"
#include "demo/DemoMenuId.h"
#include "demo/Gallery.h"
#include "dialogs/GuiDialog.h"
#include "dialogs/GuiMessageBox.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// The fixture is a hidden 800×600 main window with one button, id 77, at (10,10) sized 100×25,
// plus a CommandRecorder installed as the demo's runner, so every command the demo reports can be
// inspected.
class DemoMessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuiSetLanguage("C");
        demo = std::make_unique<TestDemo>();
        demo->setDemoRunner(&recorder);
        mainWindow = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, 800, 600, SDL_WINDOW_HIDDEN,
                                           SDL_Color{200, 200, 200, 255});
        ASSERT_NE(mainWindow, nullptr);
        MainAppWindow = mainWindow;
        mainButton = mainWindow->main_window->addChild(new GuiButton(mainWindow->main_window, 77, 10, 10, 100,
                                                                     25, SDL_Color{192, 192, 192, 255},
                                                                     "Haupt", GuiDefaultFont, 0));
    }
    void TearDown() override {
        // The runner is cleared before the demo is destroyed, so the demo no longer refers to the
        // recorder while it tears down its windows.
        demo->setDemoRunner(nullptr);
        demo.reset();
    }

    void deliver(SDL_Event e) { demo->handlePolledEvent(e); }
    // A press followed by a release at the same point, in the window's coordinates.
    void click(Uint32 windowId, int x, int y) {
        deliver(mouseDown(windowId, x, y));
        deliver(mouseUp(windowId, x, y));
    }
    void clickNamed(AppWindow* w, const std::string& name) {
        GuiObject* target = w->main_window->findByName(name);
        ASSERT_NE(target, nullptr) << name;
        // Aims at the centre of the named control; for example, a button at x 10 with width 100 is
        // clicked at x 60.
        click(w->id, target->mX + target->mWidth / 2, target->mY + target->mHeight / 2);
    }
    // The modal message box's window, or null.
    AppWindow* modalBox() const {
        // dynamic_cast yields null when no modal is open or when the modal root is not a message
        // box, such as the test dialog.
        auto* box = dynamic_cast<GuiMessageBoxDialog*>(demo->m_modal);
        return box ? box->mAppWindow : nullptr;
    }
    std::vector<GuiCommandPayload> modalClosed() const {
        // Only GUI_CMD_MODAL_CLOSED entries are kept; their source_id carries the ModalResult of
        // the answer.
        std::vector<GuiCommandPayload> out;
        for (const auto& c : recorder.commands) {
            if (c.cmd_id == GUI_CMD_MODAL_CLOSED) {
                out.push_back(c);
            }
        }
        return out;
    }

    ScopedLanguageEnv env;
    CommandRecorder recorder;
    std::unique_ptr<TestDemo> demo;
    AppWindow* mainWindow = nullptr;
    GuiButton* mainButton = nullptr;
};

constexpr int F4 = -1;  // opened by the F4 key instead of a menu item

TEST_F(DemoMessageBoxTest, EachBoxAnsweredByClickEnterAndEscape) {
    // The expectations encode each box's default and escape answers. Enter gives OK, Cancel, Yes
    // and Cancel for the OK, OK/Cancel, Yes/No and Yes/No/Cancel boxes. Escape gives OK on the
    // OK-only boxes, No on Yes/No, and Cancel otherwise.
    const struct {
        int opener;
        const char* caption;
        const char* answer;  // a button name, or "enter" / "escape"
        ModalResult result;
    } cases[] = {
        {MENU_DLG_MSG_OK, "Meldung", "ok", ModalResult::Ok},
        {MENU_DLG_MSG_OK, "Meldung", "enter", ModalResult::Ok},
        {MENU_DLG_MSG_OK, "Meldung", "escape", ModalResult::Ok},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", "ok", ModalResult::Ok},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", "cancel", ModalResult::Cancel},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", "enter", ModalResult::Cancel},
        {MENU_DLG_MSG_OK_CANCEL, "Bestätigung", "escape", ModalResult::Cancel},
        {MENU_DLG_MSG_YES_NO, "Frage", "yes", ModalResult::Yes},
        {MENU_DLG_MSG_YES_NO, "Frage", "no", ModalResult::No},
        {MENU_DLG_MSG_YES_NO, "Frage", "enter", ModalResult::Yes},
        {MENU_DLG_MSG_YES_NO, "Frage", "escape", ModalResult::No},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", "yes", ModalResult::Yes},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", "no", ModalResult::No},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", "cancel", ModalResult::Cancel},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", "enter", ModalResult::Cancel},
        {MENU_DLG_MSG_YES_NO_CANCEL, "Frage", "escape", ModalResult::Cancel},
        {MENU_DLG_MSG_ON_TOP, "Im Vordergrund", "ok", ModalResult::Ok},
        {MENU_DLG_MSG_ON_TOP, "Im Vordergrund", "escape", ModalResult::Ok},
        {F4, "Caption", "ok", ModalResult::Ok},
        {F4, "Caption", "enter", ModalResult::Ok},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.caption) + " / " + c.answer;
        // Cleared for each case, so modalClosed() sees only this case's answer.
        recorder.commands.clear();
        if (c.opener == F4) {
            // F4 reaches the main window as a key press rather than through openDemoDialog.
            deliver(keyDown(mainWindow->id, SDLK_F4));
        } else {
            // openDemoDialog returns true for the ids it handles.
            EXPECT_TRUE(demo->openDemoDialog(mainWindow, c.opener)) << label;
        }
        AppWindow* box = modalBox();
        ASSERT_NE(box, nullptr) << label;
        EXPECT_EQ(box->title, c.caption) << label;
        // The id is taken before answering, because box points into a window that the answer
        // destroys.
        const Uint32 boxId = box->id;

        const std::string answer = c.answer;
        if (answer == "enter") {
            deliver(keyDown(boxId, SDLK_RETURN));
        } else if (answer == "escape") {
            deliver(keyDown(boxId, SDLK_ESCAPE));
        } else {
            clickNamed(box, answer);
        }
        const auto closed = modalClosed();
        // Exactly one close report per answer, for Enter and Escape as well as for clicks.
        ASSERT_EQ(closed.size(), 1u) << label;
        EXPECT_EQ(closed[0].source_id, static_cast<int>(c.result)) << label;
        EXPECT_EQ(demo->m_modal, nullptr) << label;
        // byId with the saved id shows the window itself is gone, not just the modal pointer.
        EXPECT_EQ(demo->byId(boxId), nullptr) << label << ": the window is destroyed after the answer";
    }
}

TEST_F(DemoMessageBoxTest, OnlyMessageBoxIdsOpenMessageBoxes) {
    // Ids that are not message-box menu ids return false and leave no modal open.
    EXPECT_FALSE(demo->openDemoDialog(mainWindow, 8204));
    EXPECT_FALSE(demo->openDemoDialog(mainWindow, 1));
    EXPECT_EQ(demo->m_modal, nullptr);
    ASSERT_TRUE(demo->openDemoDialog(mainWindow, MENU_DLG_MSG_YES_NO_CANCEL));
    // openDemoDialog returned true for a message-box id, so the modal root is taken as a
    // GuiMessageBoxDialog directly.
    auto* box = static_cast<GuiMessageBoxDialog*>(demo->m_modal);
    // The Yes/No/Cancel box carries the error icon and makes Cancel its default, which is why
    // Enter answers Cancel in the table above.
    EXPECT_NE(box->mStyle & GUI_MB_ICON_ERROR, 0);
    EXPECT_EQ(box->getDefaultButton(), box->findByName("cancel"));
}

TEST_F(DemoMessageBoxTest, MainWindowIsDeadWhileABoxIsOpen) {
    ASSERT_TRUE(demo->openDemoDialog(mainWindow, MENU_DLG_MSG_YES_NO));
    AppWindow* box = modalBox();
    ASSERT_NE(box, nullptr);
    // The window count before the blocked F4, to show later that F4 opened nothing.
    const std::size_t windows = GuiGlobalWindowList.size();

    // (50,20) lies inside button 77, which spans x 10 to 110 and y 10 to 35.
    click(mainWindow->id, 50, 20);
    // A lone press is delivered so mIsPressed can be checked before the release.
    deliver(mouseDown(mainWindow->id, 50, 20));
    EXPECT_FALSE(mainButton->mIsPressed) << "the press never reached the button";
    deliver(mouseUp(mainWindow->id, 50, 20));
    deliver(keyDown(mainWindow->id, SDLK_ESCAPE));
    deliver(keyDown(mainWindow->id, SDLK_RETURN));
    deliver(keyDown(mainWindow->id, SDLK_F4));

    // Neither the clicks nor the keys, F4 included, produced any command while the box was modal.
    EXPECT_TRUE(recorder.commands.empty()) << "nothing was reported";
    EXPECT_EQ(modalBox(), box) << "the box is still open and modal";
    EXPECT_EQ(GuiGlobalWindowList.size(), windows) << "F4 opened no second box";

    // Escape on a Yes/No box answers No, as in the table of EachBoxAnsweredByClickEnterAndEscape.
    deliver(keyDown(box->id, SDLK_ESCAPE));
    ASSERT_EQ(modalClosed().size(), 1u);
    EXPECT_EQ(modalClosed()[0].source_id, static_cast<int>(ModalResult::No));
    click(mainWindow->id, 50, 20);
    // The recorder was not cleared, so entry 0 is the modal close and entry 1 the press that now
    // reaches button 77.
    ASSERT_EQ(recorder.commands.size(), 2u) << "the main window works again";
    EXPECT_EQ(recorder.commands[1].cmd_id, GUI_CMD_BUTTON);
    EXPECT_EQ(recorder.commands[1].source_id, 77);
}

TEST_F(DemoMessageBoxTest, ButtonTextsFollowTheEnvironmentLanguage) {
    const struct {
        std::pair<const char*, const char*> var;
        std::vector<std::string> labels;
    } cases[] = {
        {{"LANG", "de_DE.UTF-8"}, {"Ja", "Nein", "Abbrechen"}},
        {{"LC_ALL", "C"}, {"Yes", "No", "Cancel"}},
    };
    for (const auto& c : cases) {
        ScopedLanguageEnv scoped;
        setenv(c.var.first, c.var.second, 1);
        // For the LC_ALL case LANG is also set to German, so English labels show that LC_ALL takes
        // precedence over LANG.
        if (std::string(c.var.first) == "LC_ALL") {
            setenv("LANG", "de_DE.UTF-8", 1);
        }
        // The variables are set before the box opens, because the labels are read from the box
        // just built.
        ASSERT_TRUE(demo->openDemoDialog(mainWindow, MENU_DLG_MSG_YES_NO_CANCEL));
        AppWindow* box = modalBox();
        ASSERT_NE(box, nullptr);
        std::vector<std::string> labels;
        for (const char* name : {"yes", "no", "cancel"}) {
            auto* button = dynamic_cast<GuiButton*>(box->main_window->findByName(name));
            ASSERT_NE(button, nullptr) << name;
            labels.push_back(button->mLabel);
        }
        EXPECT_EQ(labels, c.labels) << c.var.first << "=" << c.var.second;
        // Each box is closed before the next iteration opens a new one.
        deliver(keyDown(box->id, SDLK_ESCAPE));
        ASSERT_EQ(modalBox(), nullptr);
    }
    ScopedLanguageEnv scoped;
    setenv("LANG", "de_DE.UTF-8", 1);
    ASSERT_TRUE(demo->openDemoDialog(mainWindow, MENU_DLG_MSG_OK));
    auto* ok = dynamic_cast<GuiButton*>(modalBox()->main_window->findByName("ok"));
    ASSERT_NE(ok, nullptr);
    // OK keeps the same label in German.
    EXPECT_EQ(ok->mLabel, "OK");
}

// The test dialog: a plain GuiDialog whose buttons accept and cancel it by their ids.
using DemoTestDialogTest = DemoMessageBoxTest;

constexpr int F3 = -1;  // opened by the F3 key instead of its menu id

TEST_F(DemoTestDialogTest, OpensModalAndIsAnsweredByButtonsAndKeys) {
    // A text control in the main window is focused before each opening, so the test can check that
    // the caret returns to it once the dialog closes.
    auto* mainText = mainWindow->main_window->addChild(new GuiTextCtrl(
        nullptr, -1, 10, 100, 200, 22, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, GUI_TEXTCTRL_NONE));
    const struct {
        int opener;
        const char* answer;  // a button name, or "enter" / "escape"
        ModalResult result;
    } cases[] = {
        {F3, "ok", ModalResult::Ok},
        {F3, "cancel", ModalResult::Cancel},
        {MENU_DLG_TEST, "enter", ModalResult::Ok},
        {MENU_DLG_TEST, "escape", ModalResult::Cancel},
    };
    for (const auto& c : cases) {
        const std::string label = c.answer;
        // Focus is reset every iteration, so the final caret check does not depend on the previous
        // case.
        mainWindow->main_window->setFocus(mainText);
        recorder.commands.clear();
        if (c.opener == F3) {
            deliver(keyDown(mainWindow->id, SDLK_F3));
        } else {
            EXPECT_TRUE(demo->openDemoDialog(mainWindow, c.opener)) << label;
        }
        // The test dialog is a plain GuiDialog, so it is cast to that; modalBox() would return
        // null for it.
        auto* root = dynamic_cast<GuiDialog*>(demo->m_modal);
        ASSERT_NE(root, nullptr) << label;
        AppWindow* dlg = root->mAppWindow;
        EXPECT_EQ(dlg->title, "GuiEngine 2");
        EXPECT_EQ(dlg->w, 640);
        EXPECT_EQ(dlg->h, 480);
        EXPECT_NE(SDL_GetWindowFlags(dlg->window) & SDL_WINDOW_RESIZABLE, 0u);
        // Expected rectangles of the ok and cancel buttons and the text control, compared exactly
        // with SDL_RectEquals.
        const struct {
            const char* name;
            SDL_Rect rect;
        } controls[] = {
            {"ok", {10, 50, 100, 25}}, {"cancel", {10, 80, 100, 25}}, {"text", {10, 220, 1004, 22}}};
        for (const auto& want : controls) {
            GuiObject* o = root->findByName(want.name);
            ASSERT_NE(o, nullptr) << want.name;
            const SDL_Rect r = o->rect();
            EXPECT_TRUE(SDL_RectEquals(&want.rect, &r)) << want.name;
        }
        GuiObject* owner = nullptr;
        SDL_Rect part{};
        // findPart succeeds for the file and edit parts, so the dialog carries its own menu
        // titles.
        EXPECT_TRUE(root->findPart("file", owner, part));
        EXPECT_TRUE(root->findPart("edit", owner, part));
        GuiObject* text = root->findByName("text");
        // On opening, both focus and the caret move to the dialog's text control.
        EXPECT_EQ(root->mFocused, text);
        EXPECT_EQ(demo->getCaretManager().getOwner(), dynamic_cast<IEditable*>(text));

        const std::string answer = c.answer;
        if (answer == "enter") {
            deliver(keyDown(dlg->id, SDLK_RETURN));
        } else if (answer == "escape") {
            deliver(keyDown(dlg->id, SDLK_ESCAPE));
        } else {
            clickNamed(dlg, answer);
        }
        const auto closed = modalClosed();
        ASSERT_EQ(closed.size(), 1u) << label;
        EXPECT_EQ(closed[0].source_id, static_cast<int>(c.result)) << label;
        EXPECT_EQ(demo->m_modal, nullptr) << label;
        // The dialog's window no longer appears in the global window list.
        EXPECT_EQ(std::count(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), dlg), 0) << label;
        // After the dialog goes, the caret owner is the main window's text control again.
        EXPECT_EQ(demo->getCaretManager().getOwner(), static_cast<IEditable*>(mainText)) << label;
    }
}

TEST_F(DemoTestDialogTest, ItsMenuCommandsLeaveItOpen) {
    deliver(keyDown(mainWindow->id, SDLK_F3));
    auto* root = dynamic_cast<GuiDialog*>(demo->m_modal);
    ASSERT_NE(root, nullptr);
    AppWindow* dlg = root->mAppWindow;
    // The edit menu is clicked first; edit_undo is looked up only after that, once the menu has
    // been opened.
    for (const char* part : {"edit", "edit_undo"}) {
        GuiObject* owner = nullptr;
        SDL_Rect r{};
        ASSERT_TRUE(root->findPart(part, owner, r)) << part;
        // The pointer is moved onto the part before the click, as a user's pointer would be.
        deliver(mouseMotion(dlg->id, r.x + r.w / 2, r.y + r.h / 2));
        click(dlg->id, r.x + r.w / 2, r.y + r.h / 2);
    }
    // Opening the menu reports nothing; only the undo item produces one GUI_CMD_MENU, with the id
    // 2001 the test expects.
    ASSERT_EQ(recorder.commands.size(), 1u);
    EXPECT_EQ(recorder.commands[0].cmd_id, GUI_CMD_MENU);
    EXPECT_EQ(recorder.commands[0].source_id, 2001);
    EXPECT_EQ(demo->m_modal, root) << "a command other than Ok and Cancel does not close it";
    deliver(keyDown(dlg->id, SDLK_ESCAPE));
    ASSERT_EQ(modalClosed().size(), 1u);
    EXPECT_EQ(modalClosed()[0].source_id, static_cast<int>(ModalResult::Cancel));
}

// The whole gallery: the boxes are opened from the "Dialoge" menu by clicks, as a user does,
// and each answer ends as a line of the event log.
class GalleryMessageBoxTest : public ::testing::Test {
protected:
    // Builds the full gallery in a hidden WINDOW_W by WINDOW_H main window; the recorder is
    // attached only after buildGallery returns.
    void SetUp() override {
        GuiSetLanguage("C");
        demo = std::make_unique<TestDemo>();
        mainWindow = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, WINDOW_W, WINDOW_H,
                                           SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
        ASSERT_NE(mainWindow, nullptr);
        MainAppWindow = mainWindow;
        // buildGallery returns a reference; its address is kept so the tests can read the event
        // log.
        gallery = &demo->buildGallery(mainWindow);
        demo->setDemoRunner(&recorder);
    }
    void TearDown() override {
        demo->setDemoRunner(nullptr);
        demo.reset();
    }
    void deliver(SDL_Event e) { demo->handlePolledEvent(e); }
    // Every click first moves the pointer to the centre of r, then presses and releases there.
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
    // Returns the text after the last newline, or the whole log when it holds a single line.
    std::string lastLogLine() const {
        const std::string& text = gallery->eventLog->text();
        const std::size_t nl = text.rfind('\n');
        return nl == std::string::npos ? text : text.substr(nl + 1);
    }

    ScopedLanguageEnv env;
    CommandRecorder recorder;
    std::unique_ptr<TestDemo> demo;
    Gallery* gallery = nullptr;
    AppWindow* mainWindow = nullptr;
};

TEST_F(GalleryMessageBoxTest, MenuItemsOpenTheirBoxesAndAnswersAreLogged) {
    ASSERT_NE(gallery->eventLog, nullptr);
    const struct {
        const char* item;
        const char* title;
        const char* answer;  // a button name, or "enter" / "escape"
        const char* logLine;
    } cases[] = {
        {"dlg_msg_ok", "Meldung", "ok", "Dialog: OK"},
        {"dlg_msg_ok_cancel", "Bestätigung", "enter", "Dialog: Abbrechen"},
        {"dlg_msg_ok_cancel", "Bestätigung", "ok", "Dialog: OK"},
        {"dlg_msg_yes_no", "Frage", "no", "Dialog: Nein"},
        {"dlg_msg_yes_no", "Frage", "enter", "Dialog: Ja"},
        {"dlg_msg_yes_no_cancel", "Frage", "yes", "Dialog: Ja"},
        {"dlg_msg_yes_no_cancel", "Frage", "escape", "Dialog: Abbrechen"},
        {"dlg_msg_on_top", "Im Vordergrund", "ok", "Dialog: OK"},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.item) + " / " + c.answer;
        // Opens the dialogs menu, then clicks the item inside it.
        clickPart(mainWindow, "dialogs");
        clickPart(mainWindow, c.item);
        auto* box = dynamic_cast<GuiMessageBoxDialog*>(demo->m_modal);
        ASSERT_NE(box, nullptr) << label;
        AppWindow* boxWindow = box->mAppWindow;
        EXPECT_EQ(boxWindow->title, c.title) << label;
        const std::string logBefore = gallery->eventLog->text();

        // Clicking the menu title again while the box is modal must open no popup and log nothing.
        clickPart(mainWindow, "dialogs");
        EXPECT_TRUE(mainWindow->main_window->mPopupStack.empty()) << label << ": no menu opens meanwhile";
        EXPECT_EQ(gallery->eventLog->text(), logBefore)
            << label << ": the main window is dead while the box is open";
        EXPECT_EQ(demo->m_modal, box) << label;

        const std::string answer = c.answer;
        if (answer == "enter") {
            deliver(keyDown(boxWindow->id, SDLK_RETURN));
        } else if (answer == "escape") {
            deliver(keyDown(boxWindow->id, SDLK_ESCAPE));
        } else {
            clickNamed(boxWindow, answer);
        }
        EXPECT_EQ(demo->m_modal, nullptr) << label;
        // Log lines use the German button names; for example, Enter on OK/Cancel gives Dialog:
        // Abbrechen because Cancel is the default there.
        EXPECT_EQ(lastLogLine(), c.logLine) << label;
        EXPECT_EQ(std::count(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), boxWindow), 0) << label;
    }
}

}  // namespace
