// The text control with other scripts: glyphs from fallback fonts, shaped Arabic, right-to-left
// lines in visual order with the caret, selection and hit testing on what is drawn.

#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

class TextCtrlWorldTest : public WindowTest {
protected:
    GuiTextCtrl* make(const std::string& text, uint32_t flags = GUI_TEXTCTRL_NONE, int w = 360) {
        auto* t = root->addChild(new GuiTextCtrl(nullptr, -1, 20, 20, w, 60, WHITE, GuiDefaultFace, flags));
        t->setText(text);
        return t;
    }
    // Columns with dark pixels in the first line of t, as [first, last]; false if none.
    bool ink(GuiTextCtrl* t, int& first, int& last) {
        drawFrame();
        const int top = t->charMetrics(0).y - t->FT_Ascent() - 3;
        first = last = -1;
        for (int x = t->mX; x < t->mX + t->mWidth; ++x) {
            for (int y = top; y < top + t->FT_LineH(); ++y) {
                const SDL_Color c = readPixel(aw->renderer, x, y);
                if (c.r < 128 && c.g < 128 && c.b < 128) {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
            }
        }
        return first >= 0;
    }
    void press(GuiTextCtrl* t, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        root->setFocus(t);
        send(keyDown(windowId(), key, mod));
    }
};

TEST_F(TextCtrlWorldTest, CharactersVeraLacksAreDrawnWhereTheCaretPositionsSay) {
    const std::string texts[] = {"日本語", "Grüße aus Αθήνα", "東京 und Köln"};
    for (const std::string& text : texts) {
        GuiTextCtrl* t = make(text);
        const long long n = t->codepointCount();
        ASSERT_EQ(static_cast<long long>(t->charMetricsCount()), n) << "one entry per code point";
        int first = 0, last = 0;
        ASSERT_TRUE(ink(t, first, last)) << text;
        EXPECT_LE(std::abs(first - t->caretWindowX(0)), 3) << text;
        EXPECT_LE(std::abs(last + 1 - t->caretWindowX(n)), 3) << text << ": the end caret follows the ink";
        for (long long i = 1; i <= n; ++i) {
            EXPECT_GT(t->caretWindowX(i), t->caretWindowX(i - 1)) << text << " @ " << i;
        }
    }
}

TEST_F(TextCtrlWorldTest, ARightToLeftLineRunsRightToLeftWithCaretAndKeys) {
    GuiTextCtrl* t = make("שלום");
    ASSERT_EQ(t->codepointCount(), 4);
    // Visual order: the first letter stands on the right.
    for (long long i = 1; i <= 4; ++i) {
        EXPECT_LT(t->caretWindowX(i), t->caretWindowX(i - 1)) << i;
    }
    int first = 0, last = 0;
    ASSERT_TRUE(ink(t, first, last));
    EXPECT_LE(std::abs(last + 1 - t->caretWindowX(0)), 3) << "the start caret is right of the ink";
    EXPECT_LE(std::abs(first - t->caretWindowX(4)), 3) << "the end caret left of it";

    // Left moves on through the text, Right back; Home and End go to the line's ends.
    t->mCursorIndex = 0;
    press(t, SDLK_LEFT);
    EXPECT_EQ(t->mCursorIndex, 1);
    press(t, SDLK_RIGHT);
    press(t, SDLK_RIGHT);
    EXPECT_EQ(t->mCursorIndex, 0);
    press(t, SDLK_END);
    EXPECT_EQ(t->mCursorIndex, 4);

    // Hit testing: right end is the start, left end the end, a letter's halves in its direction.
    const int y = t->charMetrics(0).y - 4;
    EXPECT_EQ(t->getCharIndexAtMouse(t->caretWindowX(0) + 2, y), 0);
    EXPECT_EQ(t->getCharIndexAtMouse(t->caretWindowX(4) - 2, y), 4);
    const GuiTextLayout::CharMetrics second = t->charMetrics(1);
    EXPECT_EQ(t->getCharIndexAtMouse(second.x + second.width - 1, y), 1);
    EXPECT_EQ(t->getCharIndexAtMouse(second.x + 1, y), 2);

    // Backspace and Delete remove logical characters.
    t->mCursorIndex = 4;
    press(t, SDLK_BACKSPACE);
    EXPECT_EQ(t->text(), "שלו");
    t->mCursorIndex = 0;
    press(t, SDLK_DELETE);
    EXPECT_EQ(t->text(), "לו");
}

TEST_F(TextCtrlWorldTest, TheSelectionCoversTheMarkedCharactersOfARightToLeftLine) {
    GuiTextCtrl* t = make("שלום עולם");
    t->mCursorIndex = 0;
    press(t, SDLK_LEFT, KMOD_LSHIFT);
    press(t, SDLK_LEFT, KMOD_LSHIFT);
    EXPECT_EQ(std::min(t->mSelStartIndex, t->mSelEndIndex), 0);
    EXPECT_EQ(std::max(t->mSelStartIndex, t->mSelEndIndex), 2);
    const int top = t->charMetrics(0).y - t->FT_Ascent() - 3;
    const int mid = top + 1;  // above the letters, which turn white
    // The two first letters are the two rightmost ones.
    EXPECT_TRUE(sameColor(pixelAt((t->caretWindowX(0) + t->caretWindowX(1)) / 2, mid), BLUE));
    EXPECT_TRUE(sameColor(pixelAt((t->caretWindowX(1) + t->caretWindowX(2)) / 2, mid), BLUE));
    EXPECT_FALSE(sameColor(pixelAt((t->caretWindowX(3) + t->caretWindowX(4)) / 2, mid), BLUE));
}

TEST_F(TextCtrlWorldTest, ArabicIsShapedAndHebrewInAGermanLineStandsInItsOrder) {
    // Lam and alef become one ligature: the two characters share its width.
    GuiTextCtrl* t = make("لا");
    ASSERT_EQ(t->codepointCount(), 2);
    const GuiTextLayout::CharMetrics lam = t->charMetrics(0);
    const GuiTextLayout::CharMetrics alef = t->charMetrics(1);
    EXPECT_GT(lam.width, 0);
    EXPECT_EQ(lam.x, alef.x + alef.width) << "the first half on the right";

    GuiTextCtrl* mixed = make("Er sagte שלום und ging");
    const long long s = 9;  // "Er sagte " is ASCII: its bytes are its code points
    EXPECT_GT(mixed->caretWindowX(s), mixed->caretWindowX(s + 3)) << "the Hebrew word reads right to left";
    EXPECT_LT(mixed->caretWindowX(s - 1), mixed->caretWindowX(s + 3)) << "after the German words";
    EXPECT_GT(mixed->caretWindowX(s + 5), mixed->caretWindowX(s)) << "and before the German ones after it";
    press(mixed, SDLK_HOME);
    press(mixed, SDLK_RIGHT);
    EXPECT_EQ(mixed->mCursorIndex, 1) << "a left-to-right line moves as always";
}

TEST_F(TextCtrlWorldTest, HostileTextKeepsItsBytesCaretsInsideAndMemoryInProportion) {
    std::string manyMarks = "ب";
    for (int i = 0; i < 10000; ++i) {
        manyMarks += "\xD9\x8E";
    }
    const std::string texts[] = {
        "\xD9\x85\xFF\xD8 abc",
        "\xCC\x81\xD9\x8E",
        manyMarks,
        "abc \xE2\x80\xAE\xD7\xA9 def \xE2\x80\xAB",
        "\xE2\x81\xA7\xE2\x81\xA7",
        "a\xE2\x80\x8B\xE2\x81\xA0"
        "b",  // glyphs a font has that draw nothing
    };
    for (const std::string& text : texts) {
        GuiTextCtrl* t = make(text, GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, 120);
        EXPECT_EQ(t->text(), text) << "kept byte for byte";
        const long long n = t->codepointCount();
        for (SDL_Keycode key : {SDLK_END, SDLK_LEFT, SDLK_LEFT, SDLK_HOME, SDLK_RIGHT, SDLK_DOWN, SDLK_UP}) {
            press(t, key);
            EXPECT_GE(t->mCursorIndex, 0);
            EXPECT_LE(t->mCursorIndex, n);
        }
        for (int x = t->mX - 5; x < t->mX + t->mWidth + 5; x += 7) {
            const long long i = t->getCharIndexAtMouse(x, t->mY + 10);
            EXPECT_GE(i, 0);
            EXPECT_LE(i, n);
        }
        drawFrame();
        EXPECT_LT(t->layout().memoryBytes(), 200 * text.size() + 4096);
    }
}

SDL_Event textEditing(Uint32 windowId, const std::string& text, int start) {
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = windowId;
    SDL_strlcpy(e.edit.text, text.c_str(), sizeof e.edit.text);
    e.edit.start = start;
    return e;
}

TEST_F(TextCtrlWorldTest, ACompositionIsShownAtTheCaretUntilCommittedOrDropped) {
    GuiTextCtrl* t = make("ab");
    root->setFocus(t);
    t->mCursorIndex = 1;
    int before = 0, last = 0, first = 0;
    ASSERT_TRUE(ink(t, first, before));
    int changes = 0;
    t->mOnTextChanged = [&] { ++changes; };

    send(textEditing(windowId(), "にほ", 2));
    EXPECT_EQ(t->text(), "ab") << "the value waits for the commit";
    EXPECT_EQ(changes, 0);
    ASSERT_TRUE(t->composing());
    ASSERT_TRUE(ink(t, first, last));
    EXPECT_GT(last, before + 15) << "the composition stands in the line and pushes the rest on";
    // Underlined: a dark row two pixels below the baseline under the composition.
    const int underline = t->charMetrics(0).y + 2 - 3;
    const int middle = t->caretWindowX(1) + 8;
    const SDL_Color c = pixelAt(middle, underline);
    EXPECT_LT(c.r, 128) << "underline under the composed text";

    send(textInput(windowId(), "日本"));
    EXPECT_EQ(t->text(), "a日本b");
    EXPECT_EQ(t->mCursorIndex, 3);
    EXPECT_FALSE(t->composing());
    EXPECT_EQ(changes, 1);

    // Escape drops it and does nothing else; so does losing the focus.
    send(textEditing(windowId(), "x", 1));
    send(keyDown(windowId(), SDLK_ESCAPE));
    EXPECT_FALSE(t->composing());
    EXPECT_EQ(t->text(), "a日本b");
    send(textEditing(windowId(), "y", 1));
    auto* other = make("");
    root->setFocus(other);
    EXPECT_FALSE(t->composing());
    EXPECT_EQ(t->text(), "a日本b");

    // A read-only field composes nothing.
    auto* readOnly = make("fest", GUI_TEXTCTRL_READONLY);
    root->setFocus(readOnly);
    send(textEditing(windowId(), "z", 1));
    EXPECT_FALSE(readOnly->composing());
}

}  // namespace
