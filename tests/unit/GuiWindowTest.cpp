// Routing of raw events through a root window: capture, hover, popups, wheel, keys,
// focus with the caret, commands and the destroy queue.

#include <gtest/gtest.h>

#include "Probe.h"
#include "TestSupport.h"
#include "dialogs/GuiDialog.h"

using namespace testing_support;

namespace {

// Every test starts with two probes side by side, a at x 10 to 110 and b at x 200 to 300, both at
// y 10 to 60, so the tests can point at a, at b, or at the empty root beyond them (390, 290).
class Routing : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        a = root->addChild(new Probe(10, 10, 100, 50));
        b = root->addChild(new Probe(200, 10, 100, 50));
    }
    Probe* a = nullptr;
    Probe* b = nullptr;
};

// The press at (20, 30) is (10, 20) inside a and is seen[0]; the motion at window x 250 arrives as
// 250 - 10 = 240, and the release at (5, 2) as (-5, -8), both taken by a because it holds the
// capture.
TEST_F(Routing, PressFocusesAndCapturesUntilTheReleaseEvenOutside) {
    send(mouseDown(windowId(), 20, 30));
    EXPECT_EQ(root->mFocused, a);
    EXPECT_TRUE(a->mHasFocus);
    EXPECT_EQ(root->mMouseCapture, a);
    send(mouseMotion(windowId(), 250, 30));  // over b, but a holds the capture
    send(mouseUp(windowId(), 5, 2));
    EXPECT_EQ(root->mMouseCapture, nullptr);
    ASSERT_EQ(a->seen.size(), 3u);
    EXPECT_EQ(a->seen[1].type, SDL_MOUSEMOTION);
    EXPECT_EQ(a->seen[1].x, 240);
    EXPECT_EQ(a->seen[2].type, SDL_MOUSEBUTTONUP);
    EXPECT_EQ(a->seen[2].x, -5) << "relative positions may be negative";
    EXPECT_EQ(a->seen[2].y, -8);
    EXPECT_TRUE(b->seen.empty());
}

// (390, 290) hits only the root, so the earlier focus on a must survive a press there.
TEST_F(Routing, PressOnEmptyAreaKeepsFocus) {
    send(mouseDown(windowId(), 20, 30));
    send(mouseUp(windowId(), 20, 30));
    send(mouseDown(windowId(), 390, 290));
    EXPECT_EQ(root->mFocused, a);
    EXPECT_EQ(root->mMouseCapture, nullptr);
}

// Enter and leave are counted per crossing, so a second motion inside a leaves enters at 1;
// leaving both probes clears mLastHover.
TEST_F(Routing, HoverEntersAndLeaves) {
    send(mouseMotion(windowId(), 20, 20));
    EXPECT_EQ(a->enters, 1);
    send(mouseMotion(windowId(), 21, 20));
    EXPECT_EQ(a->enters, 1);
    send(mouseMotion(windowId(), 210, 20));
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->enters, 1);
    send(mouseMotion(windowId(), 390, 290));
    EXPECT_EQ(b->leaves, 1);
    EXPECT_EQ(root->mLastHover, nullptr);
}

// An open popup takes key events ahead of the focused object, so b's key-down count stays at 1.
TEST_F(Routing, KeysGoToTheFocusedObjectOrTheTopPopup) {
    send(keyDown(windowId(), SDLK_a));
    EXPECT_TRUE(a->seen.empty()) << "no focus, no target";
    root->setFocus(b);
    send(keyDown(windowId(), SDLK_a));
    send(textInput(windowId(), "x"));
    EXPECT_EQ(b->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(b->count(SDL_TEXTINPUT), 1);
    auto* popup = new PopupProbe(50, 100, 80, 80);
    root->openPopup(popup);
    send(keyDown(windowId(), SDLK_ESCAPE));
    EXPECT_EQ(popup->count(SDL_KEYDOWN), 1);
    EXPECT_EQ(b->count(SDL_KEYDOWN), 1);
}

TEST_F(Routing, WheelGoesToAWheelTakerUnderTheMouseElseToTheFocus) {
    a->takesWheel = true;
    root->setFocus(b);
    send(mouseWheel(windowId(), 20, 20, 1));    // over a: a scrolls although b has the focus
    send(mouseWheel(windowId(), 250, 20, 1));   // over b, which takes no wheel: the focus
    send(mouseWheel(windowId(), 390, 290, 1));  // over nothing: the focus
    EXPECT_EQ(a->count(SDL_MOUSEWHEEL), 1);
    EXPECT_EQ(b->count(SDL_MOUSEWHEEL), 2);
}

// destroyed is a static counter shared across tests, so it is reset before counting.
TEST_F(Routing, ClickOutsideAnOpenPopupClosesItAndStillReachesTheControlBelow) {
    PopupProbe::destroyed = 0;
    auto* popup = new PopupProbe(50, 100, 80, 80);
    root->openPopup(popup);
    EXPECT_EQ(root->mInputGrab, popup);
    send(mouseDown(windowId(), 20, 30));
    EXPECT_EQ(PopupProbe::destroyed, 1);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mInputGrab, nullptr);
    EXPECT_EQ(a->count(SDL_MOUSEBUTTONDOWN), 1);
    EXPECT_EQ(root->mFocused, a);
}

TEST_F(Routing, ClickInsideAPopupGoesToIt) {
    auto* popup = new PopupProbe(50, 100, 80, 80);
    root->openPopup(popup);
    send(mouseDown(windowId(), 60, 110));
    ASSERT_EQ(popup->count(SDL_MOUSEBUTTONDOWN), 1);
    // The popup's left edge is 50, so the click at x 60 reaches it as 10.
    EXPECT_EQ(popup->seen[0].x, 10);
    EXPECT_EQ(root->mFocused, nullptr) << "the grab takes the click without focus change";
}

// Text input goes off on the first popup and comes back only after the last one closes with
// closeTopPopup(false).
TEST_F(Routing, TextInputIsOffExactlyWhilePopupsAreOpen) {
    SDL_StartTextInput();
    root->openPopup(new PopupProbe(50, 100, 80, 80));
    EXPECT_FALSE(SDL_IsTextInputActive());
    root->openPopup(new PopupProbe(60, 110, 80, 80));
    root->closeTopPopup(false);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "one popup is still open";
    root->closeTopPopup(false);
    EXPECT_TRUE(SDL_IsTextInputActive()) << "the last popup closed without the commit path";
    root->processDestroyQueue();
}

// After the press a has destroyed itself, so root keeps only b, and focus, capture and hover must
// all have dropped their pointers to a; the later release then finds none of them.
TEST_F(Routing, ControlMayRequestItsOwnDestructionInsideItsHandler) {
    a->destroySelfOnEvent = true;
    send(mouseMotion(windowId(), 20, 20));  // hover
    send(mouseDown(windowId(), 20, 20));    // focus and capture, then destroyed
    EXPECT_EQ(root->mChildren.size(), 1u);
    EXPECT_EQ(root->mFocused, nullptr);
    EXPECT_EQ(root->mMouseCapture, nullptr);
    EXPECT_EQ(root->mLastHover, nullptr);
    send(mouseUp(windowId(), 20, 20));  // nothing left to crash on
}

// The caret owner follows the focus only onto an IEditable; focusing the plain probe a clears it,
// and destroying the focused editor clears it too.
TEST_F(Routing, FocusMovesTheCaretToEditorsOnly) {
    auto* editor = root->addChild(new EditorProbe(10, 100, 100, 30));
    root->setFocus(editor);
    EXPECT_EQ(engine->getCaretManager().getOwner(), static_cast<IEditable*>(editor));
    root->setFocus(a);
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
    root->setFocus(editor);
    editor->requestDestroy();
    root->processDestroyQueue();
    EXPECT_EQ(engine->getCaretManager().getOwner(), nullptr);
}

// Losing window focus closes the popups and sends a a leave for the hover it had, while b gets the
// window event itself.
TEST_F(Routing, FocusLossClosesPopupsAndForgetsTheHover) {
    send(mouseMotion(windowId(), 20, 20));
    root->openPopup(new PopupProbe(50, 100, 80, 80));
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.windowID = windowId();
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(lost);
    EXPECT_TRUE(root->mPopupStack.empty());
    EXPECT_EQ(root->mLastHover, nullptr);
    EXPECT_EQ(a->leaves, 1);
    EXPECT_EQ(b->count(SDL_WINDOWEVENT), 1) << "every child sees window events";
}

// The release made by cancelMouseCapture carries rawX -1, outside a.
TEST_F(Routing, CancelMouseCaptureSendsAReleaseOutside) {
    send(mouseDown(windowId(), 20, 30));
    root->cancelMouseCapture();
    EXPECT_EQ(root->mMouseCapture, nullptr);
    ASSERT_EQ(a->count(SDL_MOUSEBUTTONUP), 1);
    EXPECT_EQ(a->seen.back().rawX, -1);
}

// After openModal, presses in the main window yield no command, yet a command the dialog's window
// dispatches with a null source still arrives, with that window as its source.
TEST_F(Routing, CommandsReachTheApplicationUnlessAnotherWindowIsModal) {
    a->commandOnEvent = true;
    send(mouseDown(windowId(), 20, 30));
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].source, a);
    EXPECT_EQ(engine->commands[0].source_id, 1);

    AppWindow* dlg = engine->createAppDialogAs<GuiDialog>(engine.get(), "Dialog", SDL_WINDOWPOS_CENTERED,
                                                          SDL_WINDOWPOS_CENTERED, 200, 100);
    ASSERT_NE(dlg, nullptr);
    engine->openModal(dlg->main_window);
    send(mouseUp(windowId(), 20, 30));
    send(mouseDown(windowId(), 20, 30));
    EXPECT_EQ(engine->commands.size(), 1u) << "dropped while a dialog is modal";
    dlg->main_window->dispatchCommand(GUI_CMD_BUTTON, 5, 0, nullptr);
    ASSERT_EQ(engine->commands.size(), 2u);
    EXPECT_EQ(engine->commands[1].source, dlg->main_window) << "no source: the window itself";
}

// objectAt gives the root for an empty point inside the window and nullptr beyond it at x 500.
TEST_F(Routing, FindByNameAndParts) {
    b->setName("bee");
    EXPECT_EQ(root->findByName("bee"), b);
    EXPECT_EQ(root->findByName(""), nullptr);
    EXPECT_EQ(root->objectAt(250, 20), b);
    EXPECT_EQ(root->objectAt(390, 290), root);
    EXPECT_EQ(root->objectAt(500, 20), nullptr);
}

// The click goes to a's centre, (10 + 100/2, 10 + 50/2) = (60, 35); the later cover at 0..150 by
// 0..100 hides a completely, so locate fails.
TEST_F(Routing, LocateFindsTheVisibleCentreAndFailsForCoveredControls) {
    GuiLocation loc;
    ASSERT_TRUE(root->locate(a, loc));
    EXPECT_EQ(loc.click.x, 60);
    EXPECT_EQ(loc.click.y, 35);
    auto* cover = root->addChild(new Probe(0, 0, 150, 100));
    EXPECT_FALSE(root->locate(a, loc)) << "hidden behind a later child";
    (void)cover;
    // A control sticking out of the window is clicked in its visible part.
    auto* edge = root->addChild(new Probe(350, 250, 100, 100));
    // edge spans x 350 to 450, but the expected visible width is 50, so the window ends at x 400;
    // the click goes to the centre of the visible part, 350 + 25 = 375, and likewise 250 + 25 =
    // 275.
    ASSERT_TRUE(root->locate(edge, loc));
    EXPECT_EQ(loc.window.w, 50);
    EXPECT_EQ(loc.click.x, 375);
    EXPECT_EQ(loc.click.y, 275);
}

// a's x is expected to be its client offset 10 plus the root's new x 5, giving 15, while its y
// stays 10.
TEST_F(Routing, MoveRePlacesChildrenFromTheirClientPositions) {
    root->move(5, -1);
    EXPECT_EQ(root->mX, 5);
    EXPECT_EQ(a->mX, 15);
    EXPECT_EQ(a->mY, 10);
}

}  // namespace
