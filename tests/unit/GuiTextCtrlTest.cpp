// The text control's model: hit testing, word bounds, selection and the scrolling model.

#include <gtest/gtest.h>

#include "TextTestSupport.h"

using namespace testing_support;

namespace {

class GuiTextCtrlTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(vera.face(), nullptr); }
    // Window point of the middle of entry i's line, dx pixels right of its x.
    SDL_Point at(const GuiTextCtrl& t, size_t i, int dx = 1) {
        const GuiTextLayout::CharMetrics m = t.charMetrics(i);
        return SDL_Point{m.x + dx, m.y - vera.ascent() / 2};
    }
    VeraFace vera;
};

TEST_F(GuiTextCtrlTest, HitTestingFindsCharactersLineEndsAndTheEnd) {
    GuiTextCtrl t(nullptr, -1, 10, 10, 400, 200, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    t.setText("abc\ndef");
    const int lineH = vera.lineHeight();
    const struct {
        const char* what;
        SDL_Point p;
        long long index;
    } cases[] = {
        {"left half of b", at(t, 1, 1), 1},
        {"right half of b", at(t, 1, t.charMetrics(2).x - t.charMetrics(1).x - 1), 2},
        {"right of a hard line: before its newline", {350, at(t, 0).y}, 3},
        {"right of the last line: the end", {350, at(t, 4).y}, 7},
        {"above the first line", {20, 10 + 1}, 7},
        {"below the last line", {20, t.charMetrics(4).y + 2 * lineH}, 7},
        {"left of the second line", {0, at(t, 4).y}, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(t.getCharIndexAtMouse(c.p.x, c.p.y), c.index) << c.what;
    }
    GuiTextCtrl empty(nullptr, -1, 10, 10, 400, 200, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    EXPECT_EQ(empty.getCharIndexAtMouse(50, 20), 0);
}

TEST_F(GuiTextCtrlTest, AClickRightOfAWrappedLineStandsBeforeItsLastCharacter) {
    const int o = vera.advance('o');
    GuiTextCtrl t(nullptr, -1, 0, 0, 22 + 4 * o, 200, WHITE, vera.face(),
                  GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    t.setText("ooo ooo");
    ASSERT_NE(t.charMetrics(3).y, t.charMetrics(4).y) << "the space ends the first row";
    EXPECT_EQ(t.getCharIndexAtMouse(t.mWidth - 1, at(t, 0).y), 3);
    EXPECT_EQ(t.caretAtLineEnd(3), 3);
    EXPECT_EQ(t.caretAtLineEnd(6), 7) << "the last entry is followed by the end";
    GuiTextCtrl plain(nullptr, -1, 0, 0, 300, 200, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    plain.setText("ab\ncd");
    EXPECT_EQ(plain.caretAtLineEnd(2), 2) << "before the newline";
    EXPECT_EQ(plain.caretAtLineEnd(1), 2);
}

TEST_F(GuiTextCtrlTest, WordBounds) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 400, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    t.setText("  Grüße Welt-Karte, ok");
    const struct {
        long long index;
        long long start, end;
    } cases[] = {
        {0, 0, 0},                 // spaces that no word precedes: empty at the index
        {1, 1, 1},     {3, 2, 7},  // non-ASCII letters belong to the word
        {7, 2, 7},                 // the space after a word gives that word
        {10, 8, 12},               // before the hyphen
        {13, 13, 18},              // after the hyphen only the second word
        {18, 13, 18},              // the comma after it
        {100, 20, 22},             // beyond the end: the last entry
    };
    for (const auto& c : cases) {
        const auto [s, e] = t.getWordBounds(c.index);
        EXPECT_EQ(s, c.start) << c.index;
        EXPECT_EQ(e, c.end) << c.index;
    }
    GuiTextCtrl empty(nullptr, -1, 0, 0, 400, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    EXPECT_EQ(empty.getWordBounds(3), std::make_pair(0LL, 0LL));
    EXPECT_EQ(t.getWordBounds(-1), std::make_pair(0LL, 0LL));
}

TEST_F(GuiTextCtrlTest, SelectionNormalisationOrdersIndicesAndRecomputesBytes) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 400, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    t.setText("aäb€c");  // bytes: a=0 ä=1 b=3 €=4 c=7, length 8
    const struct {
        int start, end;
        int wantStart, wantEnd, wantStartByte, wantEndByte;
    } cases[] = {
        {4, 1, 1, 4, 1, 7},
        {-1, 3, 0, 3, 0, 4},
        {2, 99, 2, 99, 3, 8},  // beyond the text: the byte position is the text's end
        {-1, -1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        t.mSelStartIndex = c.start;
        t.mSelEndIndex = c.end;
        t.mSelStartByte = t.mSelEndByte = -1;
        t.normalizeSelection();
        EXPECT_EQ(t.mSelStartIndex, c.wantStart);
        EXPECT_EQ(t.mSelEndIndex, c.wantEnd);
        EXPECT_EQ(t.mSelStartByte, c.wantStartByte);
        EXPECT_EQ(t.mSelEndByte, c.wantEndByte);
    }
    t.mSelStartIndex = 4;
    t.mSelEndIndex = 1;
    EXPECT_EQ(t.getSelectedText(), "äb€");
    EXPECT_EQ(t.getSelection(), std::make_pair(1, 4));
}

TEST_F(GuiTextCtrlTest, TheHorizontalBarCanBringTheVerticalOneInTheSecondPass) {
    const int lineH = vera.lineHeight();
    // Two lines fit the height; a long line needs the horizontal bar, and the 12 pixels it
    // takes leave too little room for the lines.
    const int contentH = 5 + vera.ascent() + lineH + vera.face()->size->metrics.descender / -64 + 10;
    GuiTextCtrl t(nullptr, -1, 0, 0, 100, contentH + 5, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    t.setText(std::string(40, 'x') + "\nx");
    EXPECT_EQ(t.contentHeight(), contentH);
    EXPECT_TRUE(t.mHScroll.visible);
    EXPECT_TRUE(t.mVScroll.visible);
    t.setText("x\nx");
    EXPECT_FALSE(t.mHScroll.visible);
    EXPECT_FALSE(t.mVScroll.visible);
    // Word wrap never shows the horizontal bar and keeps the horizontal offset at 0.
    GuiTextCtrl wrap(nullptr, -1, 0, 0, 100, 200, WHITE, vera.face(),
                     GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    wrap.setText(std::string(40, 'x'));
    EXPECT_FALSE(wrap.mHScroll.visible);
    EXPECT_EQ(wrap.mScrollX, 0);
}

TEST_F(GuiTextCtrlTest, CaretIntoViewKeepsMarginsAndSnapsToWholeLines) {
    const int lineH = vera.lineHeight();
    GuiTextCtrl t(nullptr, -1, 0, 0, 200, 100, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    std::string text;
    for (int i = 0; i < 30; ++i) {
        text += "Zeile " + std::to_string(i) + "\n";
    }
    t.setText(text + std::string(60, 'w'));
    EXPECT_EQ(t.mScrollY, 0) << "setText does not scroll";
    t.mCursorIndex = t.codepointCount();
    t.ensureCursorVisible();
    EXPECT_EQ(t.mScrollY % lineH, 0);
    EXPECT_EQ(t.mScrollY, t.snappedMaxScrollY(t.contentHeight(), t.mHeight - 12));
    const GuiTextLayout::CharMetrics last = t.charMetrics(t.charMetricsCount() - 1);
    const int caretX = last.x + last.width;
    // 20 pixels of margin beside the bar, but never scrolled past the content's right edge.
    EXPECT_EQ(t.mScrollX, std::min(caretX - (t.mWidth - 12 - 20), t.contentWidth() - (t.mWidth - 12)));
    EXPECT_LT(t.contentWidth() - (t.mWidth - 12), caretX - (t.mWidth - 12 - 20)) << "the clamp case";
    // Back to the start: both offsets return to 0.
    t.mCursorIndex = 0;
    t.ensureCursorVisible();
    EXPECT_EQ(t.mScrollX, 0);
    EXPECT_EQ(t.mScrollY, 0);
    // A caret in the middle scrolls just enough to keep 20 pixels below it, in whole lines.
    t.mCursorIndex = static_cast<long long>(text.find("Zeile 10"));
    t.ensureCursorVisible();
    const int caretBottom = t.charMetrics(static_cast<size_t>(t.mCursorIndex)).y - vera.ascent() - 3 + lineH;
    const int needed = caretBottom - (t.mHeight - 12 - 20);
    EXPECT_EQ(t.mScrollY, needed - needed % lineH);
}

TEST_F(GuiTextCtrlTest, SetTextNotifiesOnlyOnChangeAndClampsTheCaret) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 200, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    int calls = 0;
    t.mOnTextChanged = [&] { ++calls; };
    t.setText("hello");
    t.mCursorIndex = 5;
    t.setText("hello");
    EXPECT_EQ(calls, 1);
    t.setText("hi");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t.getCursor(), 2);
    t.appendText("");
    EXPECT_EQ(calls, 2);
    t.appendText("!");
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(t.getCursor(), 3);
    EXPECT_EQ(t.text(), "hi!");
}

}  // namespace
