// The text control's reactions to keys, text input, the clipboard, the mouse and the wheel,
// fed through a real root window as the engine would deliver them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// One input step of a table row.
struct Step {
    // Type sends its text as a text-input event, and Key sends key with the modifiers in mod.
    enum Kind { Type, Key } kind;
    SDL_Keycode key = 0;
    Uint16 mod = KMOD_NONE;
    std::string text;
};
// Shorthand for a text-input step.
Step T(const std::string& text) {
    return Step{Step::Type, 0, KMOD_NONE, text};
}
Step K(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    return Step{Step::Key, key, mod, {}};
}
// Shift+key, for steps that extend the selection.
Step S(SDL_Keycode key) {
    return K(key, KMOD_LSHIFT);
}
// Ctrl+key, for select all, copy, cut, paste and the scroll keys.
Step C(SDL_Keycode key) {
    return K(key, KMOD_LCTRL);
}

// Drives text controls through the root window's event dispatch, with a manual clock for click and
// caret timing.
class GuiTextCtrlInputTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(GuiDefaultFace, nullptr);
        // Emptied so that no clipboard content from earlier tests reaches a paste.
        SDL_SetClipboardText("");
    }
    // Adds the control to the root, sets its text and focuses it, so that key events reach it. The
    // change counter is hooked up only after setText, so the initial text is never counted.
    GuiTextCtrl* make(uint32_t flags, const std::string& text = "", int x = 20, int y = 20, int w = 300,
                      int h = 120) {
        auto* t = root->addChild(new GuiTextCtrl(nullptr, -1, x, y, w, h, WHITE, GuiDefaultFace, flags));
        t->setText(text);
        root->setFocus(t);
        t->mOnTextChanged = [this] { ++notifications; };
        return t;
    }
    // Each step becomes one event sent to the window, in table order.
    void play(const std::vector<Step>& steps) {
        for (const Step& s : steps) {
            send(s.kind == Step::Type ? textInput(windowId(), s.text) : keyDown(windowId(), s.key, s.mod));
        }
    }
    // Presses and releases on the character at entry. dx moves the point right of the character's
    // left x, and the 4 pixels above its y put the point inside the character's row.
    void click(GuiTextCtrl* t, size_t entry, int dx = 1) {
        const GuiTextLayout::CharMetrics m = t->charMetrics(entry);
        send(mouseDown(windowId(), m.x + dx, m.y - 4));
        send(mouseUp(windowId(), m.x + dx, m.y - 4));
    }
    int notifications = 0;
    // Tests set and advance this clock to decide whether two clicks are a double click and when
    // the caret shows.
    ManualClock clock;
};

// Caret and selection are counted in code points, not bytes. A selection of -1/-1 means none.
// mSelStartIndex is the anchor and mSelEndIndex the moving end, so it is not normalised:
// shift+left twice from 3 leaves 3, 1.
struct KeyCase {
    const char* name;
    uint32_t flags;
    const char* text;
    long long caret;
    std::vector<Step> steps;
    const char* wantText;
    long long wantCaret;
    int wantSelStart, wantSelEnd;
    int wantNotifications;
};

TEST_F(GuiTextCtrlInputTest, KeySequences) {
    const int M = GUI_TEXTCTRL_MULTILINE;
    // Notable rows: a two-byte character counts as one caret step. Ctrl+a in a password field
    // leaves no selection, so typing appends. Deleting the byte between split halves of a
    // four-byte sequence joins them into one code point, leaving the caret at 1. Each invalid byte
    // of "\xFF\xC3" counts as one code point, so left then "a" gives caret 2 and two
    // notifications.
    const std::vector<KeyCase> cases = {
        {"two-byte character typed and erased", 0, "", 0, {T("ä")}, "ä", 1, -1, -1, 1},
        {"backspace removes both bytes", 0, "ä", 1, {K(SDLK_BACKSPACE)}, "", 0, -1, -1, 1},
        {"typing replaces the selection once",
         0,
         "abcd",
         0,
         {S(SDLK_RIGHT), S(SDLK_RIGHT), T("X")},
         "Xcd",
         1,
         -1,
         -1,
         1},
        {"shift+left at 0 makes an empty selection", 0, "abc", 0, {S(SDLK_LEFT)}, "abc", 0, 0, 0, 0},
        {"left at 0 clears the selection",
         0,
         "abc",
         0,
         {S(SDLK_RIGHT), K(SDLK_LEFT), K(SDLK_LEFT)},
         "abc",
         0,
         -1,
         -1,
         0},
        {"right at the end keeps the selection", 0, "abc", 3, {C(SDLK_a), K(SDLK_RIGHT)}, "abc", 3, 0, 3, 0},
        {"shift+left from the end", 0, "abc", 3, {S(SDLK_LEFT), S(SDLK_LEFT)}, "abc", 1, 3, 1, 0},
        {"delete after the caret", 0, "abc", 1, {K(SDLK_DELETE)}, "ac", 1, -1, -1, 1},
        {"delete takes the selection",
         0,
         "abc",
         0,
         {S(SDLK_RIGHT), S(SDLK_RIGHT), K(SDLK_DELETE)},
         "c",
         0,
         -1,
         -1,
         1},
        {"backspace at 0 changes nothing", 0, "abc", 0, {K(SDLK_BACKSPACE)}, "abc", 0, -1, -1, 0},
        {"tab goes into a single-line field", 0, "ab", 1, {K(SDLK_TAB)}, "a\tb", 2, -1, -1, 1},
        {"enter in a single-line field does nothing", 0, "ab", 1, {K(SDLK_RETURN)}, "ab", 1, -1, -1, 0},
        {"enter in a multi-line field", M, "ab", 1, {K(SDLK_RETURN)}, "a\nb", 2, -1, -1, 1},
        {"home and end of a line", M, "ab\ncd", 4, {K(SDLK_HOME)}, "ab\ncd", 3, -1, -1, 0},
        {"end stops at the end", M, "ab\ncd", 3, {K(SDLK_END)}, "ab\ncd", 5, -1, -1, 0},
        {"end of the first line stands before its newline",
         M,
         "ab\ncd",
         0,
         {K(SDLK_END)},
         "ab\ncd",
         2,
         -1,
         -1,
         0},
        {"shift+home selects to the line start", M, "ab\ncd", 5, {S(SDLK_HOME)}, "ab\ncd", 3, 5, 3, 0},
        {"up keeps the column", M, "xxx\nxxx", 5, {K(SDLK_UP)}, "xxx\nxxx", 1, -1, -1, 0},
        {"down keeps the column", M, "xxx\nxxx", 1, {K(SDLK_DOWN)}, "xxx\nxxx", 5, -1, -1, 0},
        {"up on the first line stays", M, "xxx\nxxx", 2, {K(SDLK_UP)}, "xxx\nxxx", 2, -1, -1, 0},
        {"down on the last line stays", M, "xxx\nxxx", 6, {K(SDLK_DOWN)}, "xxx\nxxx", 6, -1, -1, 0},
        {"page down without a line a page below ends at the end",
         M,
         "xxx\nxxx",
         1,
         {K(SDLK_PAGEDOWN)},
         "xxx\nxxx",
         7,
         -1,
         -1,
         0},
        {"page up without a line a page above goes to 0",
         M,
         "xxx\nxxx",
         5,
         {K(SDLK_PAGEUP)},
         "xxx\nxxx",
         0,
         -1,
         -1,
         0},
        {"text input is ignored while ctrl is held by the event only for keys",
         0,
         "",
         0,
         {C(SDLK_q)},
         "",
         0,
         -1,
         -1,
         0},
        {"read-only refuses typing and deleting",
         GUI_TEXTCTRL_READONLY,
         "abc",
         1,
         {T("x"), K(SDLK_BACKSPACE), K(SDLK_DELETE), K(SDLK_TAB), C(SDLK_a), C(SDLK_x), C(SDLK_v)},
         "abc",
         3,
         0,
         3,
         0},
        {"read-only multi-line refuses enter",
         GUI_TEXTCTRL_READONLY | M,
         "abc",
         1,
         {K(SDLK_RETURN)},
         "abc",
         1,
         -1,
         -1,
         0},
        {"password: ctrl+a then typing appends",
         GUI_TEXTCTRL_PASSWORD,
         "geheim",
         2,
         {C(SDLK_a), T("!")},
         "geheim!",
         7,
         -1,
         -1,
         1},
        {"password: backspace never takes the selection",
         GUI_TEXTCTRL_PASSWORD,
         "abc",
         3,
         {C(SDLK_a), K(SDLK_BACKSPACE)},
         "ab",
         2,
         -1,
         -1,
         1},
        // Erasing the byte between two halves of a sequence joins them into one code point,
        // so the caret must not stay beyond the shorter text.
        {"delete joins a broken sequence",
         0,
         "\xF0\x9F"
         "a\x98\x80",
         2,
         {K(SDLK_DELETE)},
         "\xF0\x9F\x98\x80",
         1,
         -1,
         -1,
         1},
        {"backspace joins a broken sequence",
         0,
         "\xF0\x9F"
         "a\x98\x80",
         3,
         {K(SDLK_BACKSPACE)},
         "\xF0\x9F\x98\x80",
         1,
         -1,
         -1,
         1},
        {"a deleted selection joins a broken sequence",
         0,
         "\xF0\x9F"
         "a\x98\x80",
         2,
         {S(SDLK_RIGHT), K(SDLK_DELETE)},
         "\xF0\x9F\x98\x80",
         1,
         -1,
         -1,
         1},
        {"invalid bytes count one each",
         0,
         "",
         0,
         {T("\xFF\xC3"), K(SDLK_LEFT), T("a")},
         "\xFF"
         "a\xC3",
         2,
         -1,
         -1,
         2},
    };
    // Each case builds a new control. The earlier ones stay children of the root but lose focus at
    // the end of their case.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        GuiTextCtrl* t = make(c.flags, c.text);
        // The starting caret is written straight into the control, after its text is set and
        // without any event.
        t->mCursorIndex = c.caret;
        // The counter is shared by the fixture, so it is reset for each case.
        notifications = 0;
        play(c.steps);
        EXPECT_EQ(t->text(), c.wantText);
        EXPECT_EQ(t->getCursor(), c.wantCaret);
        EXPECT_EQ(t->mSelStartIndex, c.wantSelStart);
        EXPECT_EQ(t->mSelEndIndex, c.wantSelEnd);
        EXPECT_EQ(notifications, c.wantNotifications);
        // Without this, the next case's control and this one would both have been focused in turn;
        // clearing focus leaves only the new one to take key events.
        root->setFocus(nullptr);
    }
}

// The 60 m's make the first line wider than the field, so the horizontal bar shows. Each row of
// the table continues from the scroll the previous row left, and the caret stays at 0 all along.
TEST_F(GuiTextCtrlInputTest, CtrlWithArrowsHomeAndEndScrollsWithoutMovingTheCaret) {
    std::string text = std::string(60, 'm') + "\n";
    for (int i = 0; i < 30; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 20, 20, 200, 120);
    const int lineH = t->FT_LineH();
    ASSERT_TRUE(t->mHScroll.visible);
    // The last entry's y plus its descent plus 10, less the field's top (20) and height (120).
    // Forty Ctrl+Down presses stop at this value rounded down to a whole line.
    const int byLastLine = t->charMetrics(t->charMetricsCount() - 1).y + t->FT_Descent() + 10 - 20 - 120;
    const struct {
        std::vector<Step> steps;
        int scrollX, scrollY;
    } cases[] = {
        {{C(SDLK_DOWN), C(SDLK_DOWN)}, 0, 2 * lineH},
        {{C(SDLK_UP)}, 0, lineH},
        {{C(SDLK_UP), C(SDLK_UP)}, 0, 0},
        {{C(SDLK_RIGHT), C(SDLK_RIGHT), C(SDLK_LEFT)}, 1, 0},
        {{C(SDLK_LEFT), C(SDLK_LEFT)}, 0, 0},
        {std::vector<Step>(40, C(SDLK_DOWN)), 0, byLastLine - byLastLine % lineH},
        {{C(SDLK_RIGHT), C(SDLK_END)}, 0, 0},
    };
    for (const auto& c : cases) {
        play(c.steps);
        EXPECT_EQ(t->mScrollX, c.scrollX);
        EXPECT_EQ(t->mScrollY, c.scrollY);
        EXPECT_EQ(t->getCursor(), 0);
    }
    // Ctrl+Home brings the caret into view, still without moving it.
    t->mCursorIndex = t->codepointCount();
    play({C(SDLK_HOME)});
    EXPECT_EQ(t->mScrollY, t->snappedMaxScrollY(t->contentHeight(), 120 - 12));
    EXPECT_EQ(t->getCursor(), t->codepointCount());
}

// Copying from the multi-line field keeps "\r\n" as it is. In the single-line field, each of "\r"
// and "\n" becomes a space, giving two. The caret ends after the pasted 13 code points: 1 + 13 =
// 14. The paste causes one notification.
TEST_F(GuiTextCtrlInputTest, ClipboardRoundTripBetweenFieldsAndTheTwoSpacePaste) {
    GuiTextCtrl* multi = make(GUI_TEXTCTRL_MULTILINE, "erste\r\nzweite", 20, 20);
    play({C(SDLK_a), C(SDLK_c)});
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "erste\r\nzweite");
    SDL_free(clip);
    GuiTextCtrl* single = make(GUI_TEXTCTRL_NONE, "[]", 20, 160, 300, 22);
    single->mCursorIndex = 1;
    notifications = 0;
    play({C(SDLK_v)});
    EXPECT_EQ(single->text(), "[erste  zweite]") << "carriage return and newline become two spaces";
    EXPECT_EQ(single->getCursor(), 14);
    EXPECT_EQ(notifications, 1);
    // Cut in the single-line field, paste into the multi-line one over its selection.
    play({C(SDLK_a), C(SDLK_x)});
    EXPECT_EQ(single->text(), "");
    root->setFocus(multi);
    play({C(SDLK_a), C(SDLK_v)});
    EXPECT_EQ(multi->text(), "[erste  zweite]");
    // Pasting the selection over itself changes nothing and notifies nobody.
    notifications = 0;
    // Pasting the selected text over itself leaves the text unchanged, so no change is reported.
    play({C(SDLK_a), C(SDLK_c), C(SDLK_a), C(SDLK_v)});
    EXPECT_EQ(notifications, 0);
    // An empty clipboard pastes nothing and keeps the selection.
    SDL_SetClipboardText("");
    play({C(SDLK_a), C(SDLK_v)});
    // getSelection returns the normalised pair; "[erste  zweite]" is 15 code points.
    EXPECT_EQ(multi->getSelection(), std::make_pair(0, 15));
}

// Ctrl+a, Ctrl+c and Ctrl+x in a password field leave the earlier clipboard content and the text
// as they were, and select nothing.
TEST_F(GuiTextCtrlInputTest, PasswordFieldsNeverReachTheClipboard) {
    SDL_SetClipboardText("vorher");
    GuiTextCtrl* t = make(GUI_TEXTCTRL_PASSWORD, "geheim");
    play({C(SDLK_a), C(SDLK_c), C(SDLK_x)});
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "vorher");
    SDL_free(clip);
    EXPECT_EQ(t->text(), "geheim");
    EXPECT_EQ(t->getSelectedText(), "");
}

// While the button is held, the motion does not move the caret. The release sets the selection
// from the release point to the press point, normalised to (2, 8), and the caret stays at the
// press (8).
TEST_F(GuiTextCtrlInputTest, DragFromRightToLeftLeavesANormalisedSelection) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "Hallo Welt");
    const GuiTextLayout::CharMetrics from = t->charMetrics(8);
    const GuiTextLayout::CharMetrics to = t->charMetrics(2);
    send(mouseDown(windowId(), from.x, from.y - 4));
    send(mouseMotion(windowId(), (from.x + to.x) / 2, from.y - 4));
    EXPECT_EQ(t->getCursor(), 8) << "the caret waits for the release";
    send(mouseUp(windowId(), to.x, to.y - 4));
    EXPECT_EQ(t->getSelection(), std::make_pair(2, 8));
    EXPECT_EQ(t->getCursor(), 8);
    EXPECT_EQ(t->getSelectedText(), "llo We");
}

// Clicks 399 ms apart make a double click, and 400 ms apart do not. The double click selects the
// word at index 8, "schöne" (6 to 12), and puts the caret at its end.
TEST_F(GuiTextCtrlInputTest, DoubleClickSelectsAWordThatTheReleaseKeeps) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "Hallo schöne Welt");
    clock.set(10000);
    click(t, 8);
    clock.advance(399);
    click(t, 8);
    EXPECT_EQ(t->getSelectedText(), "schöne");
    EXPECT_EQ(t->getCursor(), 12);
    // Too slow for a double click: a plain click.
    clock.advance(1000);
    click(t, 2);
    clock.advance(400);
    click(t, 2);
    EXPECT_EQ(t->getSelectedText(), "");
    EXPECT_EQ(t->getCursor(), 2);
    // Moving with the button still held after a double click moves the selection's end; the
    // release leaves selection and caret as they are.
    clock.advance(1000);
    // A click followed 100 ms later by a press is a double click. The motion then moves only the
    // selection's end to 15, and the release keeps the caret at the word's end (12) and ends the
    // double-click state.
    click(t, 8);
    clock.advance(100);
    const GuiTextLayout::CharMetrics word = t->charMetrics(8);
    const GuiTextLayout::CharMetrics further = t->charMetrics(15);
    send(mouseDown(windowId(), word.x + 1, word.y - 4));
    send(mouseMotion(windowId(), further.x, further.y - 4));
    send(mouseUp(windowId(), further.x, further.y - 4));
    EXPECT_EQ(t->getSelection(), std::make_pair(6, 15));
    EXPECT_EQ(t->getCursor(), 12);
    EXPECT_FALSE(t->doubleClickActive);
}

// Two presses in the text make a double click only when no press elsewhere came between:
// in the field, on a list row, in the field again within the time is two single clicks.
TEST_F(GuiTextCtrlInputTest, APressElsewhereEndsTheSeriesOfClicks) {
    // A second control below the first, a point between the clicks can press.
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "Hallo schöne Welt");
    auto* other = root->addChild(new GuiTextCtrl(nullptr, -1, 20, 200, 300, 30, WHITE, GuiDefaultFace, 0));
    const struct {
        const char* between;  // where the press between the two clicks goes
        const char* selected;
        int cursor;
    } cases[] = {
        {"nowhere", "schöne", 12},
        {"another control", "", 8},
        {"the window's background", "", 8},
        {"the text, right button", "", 8},
    };
    // 5000 ms more per case, so no case's clicks pair with the previous case's.
    Uint32 now = 10000;
    for (const auto& c : cases) {
        clock.set(now += 5000);
        root->setFocus(t);
        click(t, 8);
        clock.advance(100);
        const std::string between = c.between;
        if (between == "another control") {
            send(mouseDown(windowId(), other->mX + 5, other->mY + 5));
            send(mouseUp(windowId(), other->mX + 5, other->mY + 5));
        } else if (between == "the window's background") {
            // A point right of both fields (x 380 > 320), on the window's own background.
            send(mouseDown(windowId(), 380, 290));
            send(mouseUp(windowId(), 380, 290));
        } else if (between == "the text, right button") {
            const GuiTextLayout::CharMetrics m = t->charMetrics(8);
            send(mouseButton(SDL_MOUSEBUTTONDOWN, windowId(), m.x + 1, m.y - 4, SDL_BUTTON_RIGHT));
            send(mouseButton(SDL_MOUSEBUTTONUP, windowId(), m.x + 1, m.y - 4, SDL_BUTTON_RIGHT));
        }
        clock.advance(100);
        click(t, 8);
        EXPECT_EQ(t->getSelectedText(), c.selected) << c.between;
        EXPECT_EQ(t->getCursor(), c.cursor) << c.between;
        // The next key replaces the selection only where there is one.
        send(textInput(windowId(), "X"));
        EXPECT_EQ(t->text(), std::string(c.selected).empty() ? "Hallo scXhöne Welt" : "Hallo X Welt")
            << c.between;
        t->setText("Hallo schöne Welt");
    }
}

// A release with no press in the field before it leaves the caret at 3 and selects nothing.
TEST_F(GuiTextCtrlInputTest, AReleaseWithoutAPressInTheTextSelectsNothing) {
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "Hallo Welt");
    t->mCursorIndex = 3;
    send(mouseUp(windowId(), t->charMetrics(7).x, t->charMetrics(7).y - 4));
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1));
    EXPECT_EQ(t->getCursor(), 3);
    // The window's synthetic release that cancels a drag ends it without action.
    send(mouseDown(windowId(), t->charMetrics(1).x + 1, t->charMetrics(1).y - 4));
    // The press on entry 1 left an empty selection at 1; the synthetic release ends the drag and
    // changes nothing.
    root->cancelMouseCapture();
    EXPECT_EQ(t->getSelection(), std::make_pair(1, 1));
}

// A wheel step of -1 scrolls the multi-line field down one line and +1 scrolls it back. The
// single-line field, under the pointer at (50, 205), keeps both scroll offsets.
TEST_F(GuiTextCtrlInputTest, WheelScrollsMultiLineFieldsByOneLine) {
    std::string text;
    for (int i = 0; i < 40; ++i) {
        text += "Zeile\n";
    }
    GuiTextCtrl* multi = make(GUI_TEXTCTRL_MULTILINE, text);
    multi->mScrollY = 5 * multi->FT_LineH();
    send(mouseWheel(windowId(), 50, 50, -1));
    EXPECT_EQ(multi->mScrollY, 6 * multi->FT_LineH());
    send(mouseWheel(windowId(), 50, 50, 1));
    EXPECT_EQ(multi->mScrollY, 5 * multi->FT_LineH());
    GuiTextCtrl* single = make(GUI_TEXTCTRL_NONE, std::string(200, 'x'), 20, 200, 100, 22);
    single->mScrollX = 7;
    send(mouseWheel(windowId(), 50, 205, -1));
    EXPECT_EQ(single->mScrollX, 7);
    EXPECT_EQ(single->mScrollY, 0);
}

// Dragging the thumb 37 pixels scrolls by a whole number of lines. The track click below the thumb
// pages by 120 - lineH without snapping. Presses on the bar never start a selection, even when the
// pointer then moves over the text.
TEST_F(GuiTextCtrlInputTest, ScrollBarThumbDragSnapsAndTheTrackPages) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 20, 20, 200, 120);
    const int lineH = t->FT_LineH();
    ASSERT_TRUE(t->mVScroll.visible);
    const SDL_Rect thumb = t->mVScroll.thumbRect();
    send(mouseDown(windowId(), thumb.x + 2, thumb.y + 2));
    send(mouseMotion(windowId(), thumb.x + 2, thumb.y + 2 + 37));
    EXPECT_GT(t->mScrollY, 0);
    EXPECT_EQ(t->mScrollY % lineH, 0);
    send(mouseUp(windowId(), thumb.x + 2, thumb.y + 39));
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1)) << "a bar press selects nothing";
    // A click on the track below the thumb pages by the height less one line, unsnapped.
    const int before = t->mScrollY;
    const SDL_Rect track = t->mVScroll.trackRect();
    send(mouseDown(windowId(), track.x + 2, track.y + track.h - 2));
    send(mouseMotion(windowId(), 60, 60));
    send(mouseUp(windowId(), track.x + 2, track.y + track.h - 2));
    EXPECT_EQ(t->mScrollY, before + (120 - lineH));
    EXPECT_EQ(t->getSelection(), std::make_pair(-1, -1)) << "moving after a track press selects nothing";
}

TEST_F(GuiTextCtrlInputTest, DraggingBelowTheFieldScrollsByWholeLines) {
    std::string text;
    for (int i = 0; i < 60; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    GuiTextCtrl* t = make(GUI_TEXTCTRL_MULTILINE, text, 20, 20, 200, 120);
    const int lineH = t->FT_LineH();
    // The press lands in the text near the field's top and starts a selection drag.
    send(mouseDown(windowId(), 40, 30));
    // 16 pixels below the bottom edge: depth 40, 40 / 8 = 5, at most 4 lines.
    send(mouseMotion(windowId(), 40, 20 + 120 + 16));
    EXPECT_EQ(t->mScrollY, 4 * lineH);
    // Inside the zone's inner border: one line.
    send(mouseMotion(windowId(), 40, 20 + 120 - 23));
    EXPECT_EQ(t->mScrollY, 5 * lineH);
    send(mouseUp(windowId(), 40, 20 + 120 - 23));
    // The release inside the field leaves a non-empty selection from the press to the release
    // point.
    EXPECT_GT(t->getSelection().second, t->getSelection().first);
}

// The engine needs focus for the caret to show. The caret appears 50 ms after it is wanted and
// then changes phase every 500 ms; the phase change shows as mCacheDirty set at 5550.
TEST_F(GuiTextCtrlInputTest, CaretSettlesAfterFiftyMillisecondsAndBlinks) {
    engine->mEngineFocus = true;
    clock.set(5000);
    GuiTextCtrl* t = make(GUI_TEXTCTRL_NONE, "abc");
    t->update(5000);
    EXPECT_FALSE(t->mCaretShown);
    t->update(5049);
    EXPECT_FALSE(t->mCaretShown);
    t->update(5050);
    EXPECT_TRUE(t->mCaretShown) << "shown 50 ms after it was wanted";
    clock.set(5050);
    drawFrame();
    EXPECT_TRUE(t->cursorVisible);
    // It starts blinking at once: the next phase change 500 ms later.
    t->mCacheDirty = false;
    t->update(5549);
    EXPECT_FALSE(t->mCacheDirty);
    t->update(5550);
    EXPECT_TRUE(t->mCacheDirty);
    clock.set(5550);
    drawFrame();
    EXPECT_FALSE(t->cursorVisible);
    // A key makes it solid for a second.
    clock.set(5600);
    // A key at 5600 keeps the caret solid until 6600, and the blinking goes on from there.
    send(keyDown(windowId(), SDLK_LEFT));
    EXPECT_TRUE(t->cursorVisible);
    // The phase changes in the update of a frame, as the engine runs it before drawing.
    clock.set(6599);
    t->update(6599);
    drawFrame();
    EXPECT_TRUE(t->cursorVisible);
    clock.set(6600);
    t->update(6600);
    drawFrame();
    EXPECT_FALSE(t->cursorVisible) << "1000 ms after the key it blinks again";
    // Losing the caret hides it after 50 ms.
    root->setFocus(nullptr);
    t->update(7000);
    t->update(7049);
    EXPECT_TRUE(t->mCaretShown);
    t->update(7050);
    EXPECT_FALSE(t->mCaretShown);
}

}  // namespace
