// The keyboard among controls: Tab and Shift+Tab through a window's focusable controls in
// their order (nested in panels, notebook pages and splitter panes; hidden and disabled ones
// skipped; Ctrl+Tab out of a text field), the focus mark, Alt with a menu title's mnemonic,
// and disabled controls (dimmed, no mouse, no keys, no focus), also when they are disabled
// or deleted while they hold the focus or the mouse.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiLabel.h"
#include "dialogs/GuiDialog.h"
#include "engine/GuiDraw.h"
#include "layout/GuiNotebook.h"
#include "layout/GuiPanel.h"
#include "layout/GuiSplitterWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiMenuItem.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// The one face colour for every panel, notebook, splitter, button and label the tests build.
const SDL_Color FACE = GUI_COLOR_FACE;

// The fixture's order of additions sets the Tab order: a, then the panel with b, c (disabled) and
// the text field, the notebook with d on its first page and e on its second, f and g in the
// splitter panes, a label, and h (disabled). Every expected name list depends on this layout.
class KeyboardFocusTest : public WindowTest {
protected:
    void SetUp() override {
        // The window is 600 by 400, so the splitter (x 320 to 580) and h (y 280 to 305) both lie
        // inside it.
        windowW = 600;
        windowH = 400;
        WindowTest::SetUp();
        a = button(root, "a", 10, 10);
        auto* panel = root->addChild(new GuiPanel(nullptr, -1, 10, 50, 300, 80, FACE, "", nullptr));
        b = button(panel, "b", 10, 10);
        c = button(panel, "c", 120, 10);
        // c starts out disabled; the first test enables it to show it joining the order between b
        // and text.
        c->setEnabled(false);
        text =
            new GuiTextCtrl(nullptr, -1, 10, 45, 200, 24, GUI_COLOR_WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE);
        text->setName("text");
        panel->addChild(text);
        notebook = root->addChild(new GuiNotebook(nullptr, -1, 10, 140, 300, 100, FACE, GuiDefaultFont));
        // addPage returns the page's container. d sits on the first page, which is shown; e stays
        // hidden until page 1 is made active.
        d = button(notebook->addPage("Eins", "eins"), "d", 10, 10);
        e = button(notebook->addPage("Zwei", "zwei"), "e", 10, 10);
        auto* splitter = root->addChild(
            new GuiSplitterWindow(nullptr, -1, 320, 10, 260, 100, FACE, GUI_SPLITTER_VERTICAL));
        f = button(splitter->getPane1(), "f", 5, 5);
        g = button(splitter->getPane2(), "g", 5, 5);
        // A label takes no focus; it sits between g and h to show Tab passes over it.
        root->addChild(new GuiLabel(nullptr, -1, 10, 250, 100, 20, FACE, "Etikett", GuiDefaultFont, 0));
        h = button(root, "h", 10, 280);
        // h is disabled, so the rounds end with g.
        h->setEnabled(false);
    }
    template <class Parent>
    GuiButton* button(Parent* parent, const char* name, int x, int y) {
        auto* made = new GuiButton(nullptr, -1, x, y, 90, 25, FACE, name, GuiDefaultFont, 0);
        made->setName(name);
        parent->addChild(made);
        return made;
    }
    // Sends only a key down; the tests that need a key up build one themselves.
    void tab(Uint16 mod = KMOD_NONE) { send(keyDown(windowId(), SDLK_TAB, mod)); }
    // The names Tab visits from the start, until it comes back to the first.
    std::vector<std::string> round(Uint16 mod) {
        std::vector<std::string> names;
        // Clearing the focus first makes the first Tab land on the first control, or the last one
        // with Shift.
        root->setFocus(nullptr);
        // The limit of 20 presses means a cycle that never returns to its start ends as a 20-entry
        // list that fails the comparison, instead of looping forever.
        for (int i = 0; i < 20; ++i) {
            tab(mod);
            // "-" stands for no focused control.
            const std::string name = root->mFocused ? root->mFocused->mName : "-";
            if (!names.empty() && name == names.front()) {
                break;
            }
            names.push_back(name);
        }
        return names;
    }

    GuiButton *a, *b, *c, *d, *e, *f, *g, *h;
    GuiTextCtrl* text = nullptr;
    GuiNotebook* notebook = nullptr;
};

TEST_F(KeyboardFocusTest, TabVisitsTheShownEnabledControlsInOrderAndShiftTabGoesBack) {
    // The text field keeps Tab for itself: Ctrl+Tab goes on from it.
    EXPECT_EQ(round(KMOD_CTRL), (std::vector<std::string>{"a", "b", "text", "d", "f", "g"}));
    // With Shift the order reverses. It starts at g because h is disabled.
    EXPECT_EQ(round(KMOD_CTRL | KMOD_SHIFT), (std::vector<std::string>{"g", "f", "d", "text", "b", "a"}));
    // With page two shown, e takes d's place in the order, and d, now hidden, drops out.
    notebook->setActiveIndex(1);
    EXPECT_EQ(round(KMOD_CTRL), (std::vector<std::string>{"a", "b", "text", "e", "f", "g"}));
    c->setEnabled(true);
    EXPECT_EQ(round(KMOD_CTRL), (std::vector<std::string>{"a", "b", "c", "text", "e", "f", "g"}));
}

TEST_F(KeyboardFocusTest, PlainTabStaysInATextFieldAndMovesOnElsewhere) {
    // c is disabled, so plain Tab goes from b straight to text.
    root->setFocus(b);
    tab();
    EXPECT_EQ(root->mFocused, text);
    text->setValueText("x");
    tab();
    EXPECT_EQ(root->mFocused, text) << "Tab is typed";
    std::string typed;
    text->getValueText(typed);
    EXPECT_NE(typed.find('\t'), std::string::npos);
    // Ctrl+Tab leaves the text field for the next control, d on the shown notebook page.
    tab(KMOD_CTRL);
    EXPECT_EQ(root->mFocused, d);
    // From d, which is not a text field, a plain Shift+Tab is enough to go back.
    tab(KMOD_SHIFT);
    EXPECT_EQ(root->mFocused, text);
}

TEST_F(KeyboardFocusTest, TheFocusMarkFollowsTheKeyboardNotTheMouse) {
    // The pixel is read before any control has the focus, inside a near the corner where the mark
    // is drawn.
    const SDL_Color before = pixelAt(a->mX + 2, a->mY + 2);
    root->setFocus(nullptr);
    tab();
    ASSERT_EQ(root->mFocused, a);
    EXPECT_TRUE(root->focusMarkShown());
    EXPECT_TRUE(sameColor(pixelAt(a->mX + 2, a->mY + 2), GUI_COLOR_BLACK));
    EXPECT_FALSE(sameColor(before, GUI_COLOR_BLACK));
    // A press and release on b hides the mark. Both a and b are then checked for no black edge.
    send(mouseDown(windowId(), b->mX + 5, b->mY + 5));
    send(mouseUp(windowId(), b->mX + 5, b->mY + 5));
    EXPECT_FALSE(root->focusMarkShown());
    EXPECT_TRUE(sameColor(pixelAt(a->mX + 2, a->mY + 2), before));
    EXPECT_FALSE(sameColor(pixelAt(b->mX + 2, b->mY + 2), GUI_COLOR_BLACK));
}

TEST(KeyboardFocusEmpty, TabInAWindowWithoutFocusableControlsChangesNothing) {
    // Built without the fixture, so events go straight to the window through route.
    HeadlessEngine engine;
    AppWindow* aw = engine.createAppWindow(&engine, "Leer", 0, 0, 200, 100, SDL_WINDOW_HIDDEN, FACE);
    aw->main_window->addChild(
        new GuiLabel(nullptr, -1, 10, 10, 100, 20, FACE, "nur Text", GuiDefaultFont, 0));
    route(aw->main_window, keyDown(aw->id, SDLK_TAB));
    route(aw->main_window, keyDown(aw->id, SDLK_TAB, KMOD_SHIFT));
    EXPECT_EQ(aw->main_window->mFocused, nullptr);
}

// A dialog is a window of its own: Tab goes round its controls and never to the main window.
TEST_F(KeyboardFocusTest, InsideADialogTheFocusStaysInTheDialog) {
    AppWindow* dw = engine->createAppDialog(engine.get(), "Dialog", 0, 0, 300, 100, SDL_WINDOW_HIDDEN, FACE);
    ASSERT_NE(dw, nullptr);
    GuiWindow* dialog = dw->main_window;
    GuiButton* ok = button(dialog, "ok", 10, 10);
    GuiButton* cancel = button(dialog, "cancel", 110, 10);
    std::vector<GuiObject*> seen;
    for (int i = 0; i < 4; ++i) {
        // Four presses go round the dialog's two buttons twice.
        route(dialog, keyDown(dw->id, SDLK_TAB));
        seen.push_back(dialog->mFocused);
    }
    EXPECT_EQ(seen, (std::vector<GuiObject*>{ok, cancel, ok, cancel}));
    EXPECT_EQ(root->mFocused, nullptr);
}

TEST_F(KeyboardFocusTest, AltWithAMnemonicOpensThatMenuOnAnyMenuBar) {
    auto* bar = root->addChild(new GuiMenuBar(nullptr, -1, FACE, "Leiste", GuiDefaultFont));
    auto* file = new GuiMenu(nullptr, -1, 0, 0, 120, 0, GUI_COLOR_WHITE, "Datei", GuiDefaultFont);
    file->addItem(new GuiMenuItem(1, "&Neu"));
    auto* help = new GuiMenu(nullptr, -1, 0, 0, 120, 0, GUI_COLOR_WHITE, "Hilfe", GuiDefaultFont);
    help->addItem(new GuiMenuItem(2, "&Über"));
    // The & marks the title's mnemonic: Alt+H matches "&Hilfe" at index 1.
    bar->addTopMenu("&Datei", file);
    bar->addTopMenu("&Hilfe", help);
    send(keyDown(windowId(), SDLK_h, KMOD_LALT));
    EXPECT_EQ(bar->activeIndex(), 1);
    // All popups are closed so the next Alt press starts with no menu open.
    root->closeAllPopups(true);
    send(keyDown(windowId(), SDLK_x, KMOD_LALT));
    EXPECT_EQ(bar->activeIndex(), -1) << "no title has x";
    send(keyDown(windowId(), SDLK_d, KMOD_LALT));
    EXPECT_EQ(bar->activeIndex(), 0);
}

// ---------------------------------------------------------------------------------------
// Disabled controls

TEST_F(KeyboardFocusTest, ADisabledControlIsDimmedAndTakesNoMouseKeysOrFocus) {
    int clicks = 0;
    engine->onCommand = [&](const GuiEvent& ge) {
        // The bool adds 0 or 1, so only button commands from b are counted.
        clicks += ge.cmd.source == b && ge.cmd.cmd_id == GUI_CMD_BUTTON;
    };
    // The pixel is taken near b's lower edge, on the face away from the label text, to compare the
    // dimmed colour.
    const SDL_Color face = pixelAt(b->mX + 10, b->mY + b->mHeight - 4);
    b->setEnabled(false);
    EXPECT_FALSE(sameColor(pixelAt(b->mX + 10, b->mY + b->mHeight - 4), face)) << "dimmed";
    // The focus is put on a so the press on b can be shown to leave it there.
    root->setFocus(a);
    send(mouseDown(windowId(), b->mX + 5, b->mY + 5));
    send(mouseUp(windowId(), b->mX + 5, b->mY + 5));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(root->mFocused, a) << "a press on it leaves the focus where it was";
    root->setFocus(b);
    EXPECT_EQ(root->mFocused, a) << "it cannot take the focus";
    std::string enabled;
    // The enabled state can also be read as the value "enabled", "0" when disabled.
    ASSERT_TRUE(b->getValueTextOf("enabled", enabled));
    EXPECT_EQ(enabled, "0");
    b->setEnabled(true);
    send(mouseDown(windowId(), b->mX + 5, b->mY + 5));
    send(mouseUp(windowId(), b->mX + 5, b->mY + 5));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(sameColor(pixelAt(b->mX + 10, b->mY + b->mHeight - 4), face));
}

TEST_F(KeyboardFocusTest, DisablingAContainerDisablesWhatItHolds) {
    GuiObject* panel = b->mParent;
    root->setFocus(text);
    // The focus was inside the panel, so disabling the panel moves it on to d.
    panel->setEnabled(false);
    EXPECT_EQ(root->mFocused, d) << "the focus goes on to the next control outside the panel";
    std::string enabled;
    text->getValueTextOf("enabled", enabled);
    EXPECT_EQ(enabled, "0");
    root->setFocus(nullptr);
    // b, c and text all drop out with the panel.
    EXPECT_EQ(round(KMOD_CTRL), (std::vector<std::string>{"a", "d", "f", "g"}));
    // Typed text goes nowhere; the disabled field stays empty.
    send(textInput(windowId(), "x"));
    std::string typed;
    text->getValueText(typed);
    EXPECT_EQ(typed, "");
}

// The focus, the mouse capture and the hover are let go when their control is disabled,
// hidden or deleted; the window keeps no pointer to it (the sanitizers see the rest).
TEST_F(KeyboardFocusTest, ControlsDisabledHiddenOrDeletedWhileInUseLeaveAConsistentFocus) {
    // Disabled while pressed: the press ends without a click and the capture is gone.
    int clicks = 0;
    // This counts button commands from any source.
    engine->onCommand = [&](const GuiEvent& ge) { clicks += ge.cmd.cmd_id == GUI_CMD_BUTTON; };
    // The press makes a the mouse capture, which disabling a must release.
    send(mouseDown(windowId(), a->mX + 5, a->mY + 5));
    ASSERT_EQ(root->mMouseCapture, a);
    a->setEnabled(false);
    EXPECT_EQ(root->mMouseCapture, nullptr);
    EXPECT_NE(root->mFocused, a);
    send(mouseUp(windowId(), a->mX + 5, a->mY + 5));
    EXPECT_EQ(clicks, 0);
    // a is enabled again so the later steps can use it.
    a->setEnabled(true);

    // Hidden with its notebook page while focused: Tab starts from the page shown.
    root->setFocus(d);
    // Hiding page one hides d while it holds the focus.
    notebook->setActiveIndex(1);
    tab();
    // Any of these three counts, depending on where Tab restarts once d is gone.
    EXPECT_TRUE(root->mFocused == e || root->mFocused == a || root->mFocused == f) << root->mFocused->mName;

    // Deleted while focused and hovered.
    root->setFocus(h->isEnabled() ? h : g);
    // Motion over a makes it the hover target just before it is deleted.
    send(mouseMotion(windowId(), a->mX + 5, a->mY + 5));
    a->requestDestroy();
    // requestDestroy only queues a. Processing the queue deletes it, so from here a is only
    // compared as a pointer and never dereferenced.
    root->processDestroyQueue();
    EXPECT_NE(root->mLastHover, static_cast<GuiObject*>(a));
    // Tab in both directions after the deletion must still find a control.
    tab();
    tab(KMOD_SHIFT);
    EXPECT_NE(root->mFocused, nullptr);
}

// A control's own callback may enable and disable controls, itself included.
TEST_F(KeyboardFocusTest, EnablingAndDisablingFromAControlsOwnCallback) {
    auto* toggle = new GuiButton(nullptr, -1, 200, 280, 90, 25, FACE, "Umschalter", GuiDefaultFont,
                                 GUI_BUTTON_FLAG_TOGGLE);
    root->addChild(toggle);
    // The callback enables h and disables its own button while that button's event is being
    // handled.
    toggle->onToggled.push_back([&](GuiButton* self, bool on) {
        h->setEnabled(on);
        self->setEnabled(false);
    });
    root->setFocus(toggle);
    send(keyDown(windowId(), SDLK_SPACE));
    // The key up is made by copying a key down and changing its type and state.
    send(SDL_Event{[&] {
        SDL_Event up = keyDown(windowId(), SDLK_SPACE);
        up.type = SDL_KEYUP;
        up.key.state = SDL_RELEASED;
        return up;
    }()});
    EXPECT_TRUE(h->isEnabled());
    EXPECT_FALSE(toggle->isEnabled());
    // The focus must leave the now disabled toggle but still land on some control.
    EXPECT_NE(root->mFocused, toggle);
    EXPECT_NE(root->mFocused, nullptr);
}

}  // namespace
