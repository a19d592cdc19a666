/*
 * Checks the message box layout without opening a window. GuiLayoutMessageBox turns a message and
 * a style bitmask into the buttons, the default and Escape choices, the box size and the
 * rectangles for text lines and buttons. GuiWrapMessage splits the text into lines. Most tests are
 * tables whose rows carry a label, and that label is streamed into every failure. Button names and
 * texts depend on the language in force when the layout is built, so tests that check them set the
 * language first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MoTestSupport.h"
#include "dialogs/GuiMessageBoxLayout.h"

using namespace testing_support;

namespace {

// Maps each button to the name GuiMessageBoxButtonName gives its id, so a row can list its
// expected buttons as short strings in layout order.
std::vector<std::string> names(const GuiMessageBoxLayout& layout) {
    std::vector<std::string> out;
    for (const ButtonInfo& b : layout.buttons) {
        out.push_back(GuiMessageBoxButtonName(b.id));
    }
    return out;
}

TEST(GuiMessageBoxLayout, StylesGiveButtonsDefaultEscapeAndSize) {
    ScopedLanguageEnv env;
    GuiSetLanguage("C");
    const std::string shortText = "Hallo";
    // Each row holds a style, the expected button names in order, the default's index, whether the
    // default is marked, what Escape yields and the box size. In every row the default is marked
    // exactly when more than one button is shown. With the same five-letter text, the box stays at
    // 320 x 130 except with three buttons: a row of 3 * 100 + 2 * 12 = 324 plus the 32 also added
    // in the sizing test gives 356.
    const struct {
        const char* what;
        long style;
        std::vector<std::string> buttons;
        std::size_t defaultIndex;
        bool marked;
        ModalResult escape;
        int width;
        int height;
    } cases[] = {
        {"centre only", GUI_MB_CENTER, {"ok"}, 0, false, ModalResult::Ok, 320, 130},
        {"no flags", 0, {"ok"}, 0, false, ModalResult::Ok, 320, 130},
        {"yes/no", GUI_MB_YES_NO, {"yes", "no"}, 0, true, ModalResult::No, 320, 130},
        {"yes/no/cancel, third default",
         GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_DEFAULT_BUTTON_3,
         {"yes", "no", "cancel"},
         2,
         true,
         ModalResult::Cancel,
         356,
         130},
        {"ok/cancel, second default",
         GUI_MB_OK_CANCEL | GUI_MB_DEFAULT_BUTTON_2,
         {"ok", "cancel"},
         1,
         true,
         ModalResult::Cancel,
         320,
         130},
        {"cancel alone adds OK", GUI_MB_CANCEL, {"ok", "cancel"}, 0, true, ModalResult::Cancel, 320, 130},
        {"no alone", GUI_MB_NO, {"no"}, 0, false, ModalResult::No, 320, 130},
        {"yes alone", GUI_MB_YES, {"yes"}, 0, false, ModalResult::Yes, 320, 130},
        {"OK is not shown beside Yes", GUI_MB_OK | GUI_MB_YES, {"yes"}, 0, false, ModalResult::Yes, 320, 130},
        {"third default needs three buttons",
         GUI_MB_YES_NO | GUI_MB_DEFAULT_BUTTON_3,
         {"yes", "no"},
         0,
         true,
         ModalResult::No,
         320,
         130},
        {"second default needs two buttons",
         GUI_MB_DEFAULT_BUTTON_2,
         {"ok"},
         0,
         false,
         ModalResult::Ok,
         320,
         130},
        {"the later default rule wins",
         GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_DEFAULT_BUTTON_2 | GUI_MB_DEFAULT_BUTTON_3,
         {"yes", "no", "cancel"},
         2,
         true,
         ModalResult::Cancel,
         356,
         130},
    };
    for (const auto& c : cases) {
        const GuiMessageBoxLayout layout = GuiLayoutMessageBox(shortText, c.style);
        EXPECT_EQ(names(layout), c.buttons) << c.what;
        // The default-flag rows show that a flag naming a button beyond those shown falls back to
        // index 0. With both default flags on three buttons, index 2 is chosen.
        EXPECT_EQ(layout.defaultIndex, c.defaultIndex) << c.what;
        EXPECT_EQ(layout.markDefault, c.marked) << c.what;
        EXPECT_EQ(layout.escapeResult, c.escape) << c.what;
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
    }
}

// The rows fit this pattern: width is the text width plus icon space plus 32, with text counted at
// 8 per byte and capped at 420, and never below 320. So 50 bytes with an icon give 400 + 44 + 32 =
// 476, and 60 bytes give 420 + 32 = 452. Height is 20 per line plus 75 with a floor of 130: three
// lines give 135 and five give 175.
TEST(GuiMessageBoxLayout, SizesFollowTextAndIcon) {
    const std::string word50(50, 'x');
    const std::string word60(60, 'y');
    const struct {
        const char* what;
        std::string message;
        long style;
        int iconSpace;
        int width;
        int height;
    } cases[] = {
        {"50 bytes with an icon", word50, GUI_MB_ICON_INFO, 44, 50 * 8 + 44 + 32, 130},
        {"text width capped at 420", word60, 0, 0, 420 + 32, 130},
        {"three lines", "a\nb\nc", 0, 0, 320, 60 + 75},
        {"three lines with an icon", "a\nb\nc", GUI_MB_ICON_ERROR, 44, 320, 60 + 75},
        {"the icon raises a short box", "a", GUI_MB_ICON_WARNING, 44, 320, 130},
        {"five lines", "1\n2\n3\n4\n5", GUI_MB_ICON_QUESTION, 44, 320, 100 + 75},
    };
    for (const auto& c : cases) {
        const GuiMessageBoxLayout layout = GuiLayoutMessageBox(c.message, c.style);
        // Each icon flag in the table reserves 44 pixels, and without one iconSpace is 0.
        EXPECT_EQ(layout.iconSpace, c.iconSpace) << c.what;
        EXPECT_EQ(layout.width, c.width) << c.what;
        EXPECT_EQ(layout.height, c.height) << c.what;
    }
}

TEST(GuiMessageBoxLayout, LabelsAndButtonsArePlacedInRows) {
    const GuiMessageBoxLayout layout =
        GuiLayoutMessageBox("eins\n\nzwei", GUI_MB_YES_NO | GUI_MB_CANCEL | GUI_MB_ICON_INFO);
    // The empty middle line of "eins\n\nzwei" still gets its own rectangle, so the rows keep a
    // steady 20-pixel pitch.
    ASSERT_EQ(layout.lineRects.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect& r = layout.lineRects[i];
        // Lines start 16 pixels right of the icon space, and their width is the box width less the
        // icon space and 32, which leaves 16 on the right.
        EXPECT_EQ(r.x, 44 + 16);
        EXPECT_EQ(r.y, 16 + 20 * i);
        EXPECT_EQ(r.w, layout.width - 44 - 32);
        EXPECT_EQ(r.h, 20);
    }
    ASSERT_EQ(layout.buttonRects.size(), 3u);
    // Three 100-wide buttons with two 12-pixel gaps give a step of 112, and the row is centred. In
    // a box 356 wide the buttons would sit at x 16, 128 and 240.
    const int row = 3 * 100 + 2 * 12;
    for (int i = 0; i < 3; ++i) {
        const SDL_Rect& r = layout.buttonRects[i];
        EXPECT_EQ(r.x, (layout.width - row) / 2 + 112 * i);
        // Buttons are 25 high and start 41 above the box's bottom, which leaves 16 below them.
        EXPECT_EQ(r.y, layout.height - 41);
        EXPECT_EQ(r.w, 100);
        EXPECT_EQ(r.h, 25);
    }
}

TEST(GuiMessageBoxLayout, ButtonTextsAreTranslated) {
    const long all = GUI_MB_YES_NO | GUI_MB_CANCEL;
    const struct {
        const char* language;
        long style;
        std::vector<std::string> texts;
    } cases[] = {
        {"de_DE.UTF-8", all, {"Ja", "Nein", "Abbrechen"}},
        {"de_DE.UTF-8", GUI_MB_OK, {"OK"}},
        {"C", all, {"Yes", "No", "Cancel"}},
        {"C", GUI_MB_OK_CANCEL, {"OK", "Cancel"}},
    };
    for (const auto& c : cases) {
        ScopedLanguageEnv env;
        // LANG is set inside each case's own ScopedLanguageEnv and before the layout is built, so
        // the texts follow the language in force at that call. "OK" reads the same in both
        // languages.
        setenv("LANG", c.language, 1);
        std::vector<std::string> texts;
        for (const ButtonInfo& b : GuiLayoutMessageBox("x", c.style).buttons) {
            texts.push_back(b.text);
        }
        EXPECT_EQ(texts, c.texts) << c.language;
    }
}

// Lines hold at most 40 bytes: a 20-byte word, a blank and a 19-byte word fit, and one more byte
// breaks. A 45-byte word is kept whole on its own line. Runs of blanks and tabs collapse to one
// space and empty lines survive. A line of only blanks disappears, unless the whole message is
// blank, which yields one empty line.
TEST(GuiWrapMessage, Table) {
    const std::string long45(45, 'w');
    const std::string a20(20, 'a');
    const std::string b19(19, 'b');
    const std::string b20(20, 'b');
    const struct {
        const char* what;
        std::string message;
        std::vector<std::string> lines;
    } cases[] = {
        {"empty message", "", {""}},
        {"two words around an empty line", "eins\n\nzwei", {"eins", "", "zwei"}},
        {"a long word keeps its own line", "kurz " + long45 + " ende", {"kurz", long45, "ende"}},
        {"blanks collapse", "  a \t b  c ", {"a b c"}},
        {"exactly 40 bytes fit", a20 + " " + b19, {a20 + " " + b19}},
        {"41 bytes break", a20 + " " + b20, {a20, b20}},
        {"bytes, not characters",
         std::string(18, 'x') +
             " \xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84",
         {std::string(18, 'x'),
          "\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84\xC3\x84"}},
        {"a trailing line break leaves an empty line", "a\n", {"a", ""}},
        {"a line of blanks has no words and gives no line", "a\n \t \nb", {"a", "b"}},
        {"a message of blanks gives one empty line", " \t ", {""}},
        {"blank lines only", "  \n\t", {""}},
        {"the F4 message",
         "Das ist nur eine simple MessageBox mit einem sehr langen Text um zu sehen ob die Zeilentrennung "
         "gut "
         "funktioniert!\n\nHier geht es weiter!",
         {"Das ist nur eine simple MessageBox mit", "einem sehr langen Text um zu sehen ob",
          "die Zeilentrennung gut funktioniert!", "", "Hier geht es weiter!"}},
    };
    for (const auto& c : cases) {
        // Wrapping is greedy. "Das ist nur eine simple MessageBox mit" is 38 bytes, and adding "
        // einem" would reach 44, so "einem" starts the next line.
        EXPECT_EQ(GuiWrapMessage(c.message), c.lines) << c.what;
    }
}

}  // namespace
