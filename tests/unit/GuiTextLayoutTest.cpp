// Layout of the text control against Vera.ttf at 14 pixels. Expected positions are built
// from FreeType's own answers for single glyphs, so the tables check how the layout
// combines them: kerning, bearings, tabs, newlines, the sentinel, bullets and wrapping.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "TextTestSupport.h"
#include "text/GuiUtf8.h"

using namespace testing_support;

namespace {

// One expected layout entry, compared field by field with the entry of the same index from
// metricsOf; y is not stored here but derived from line inside expectLayout.
struct Expect {
    int x;
    int line;  // visual line: y = base + line * line height
    int width;
    unsigned long cp;
};

class GuiTextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(vera.face(), nullptr); }
    // Expected width of a glyph's entry: the larger of the rendered bitmap width and the advance.
    // For example, a bitmap 9 px wide with an advance of 8 gives 9, and a glyph with an empty
    // bitmap gets its advance.
    int width(unsigned long cp) {
        FT_Load_Glyph(vera.face(), vera.index(cp), FT_LOAD_RENDER);
        return std::max(static_cast<int>(vera.face()->glyph->bitmap.width), vera.advance(cp));
    }
    // The size check is an ASSERT, so a count mismatch ends the test before the loop could index
    // past the end of got.
    void expectLayout(const GuiTextCtrl& t, const std::vector<Expect>& want) {
        const auto got = metricsOf(t);
        ASSERT_EQ(got.size(), want.size());
        const int base = t.mY + 5 + vera.ascent();
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].x, want[i].x) << "entry " << i;
            EXPECT_EQ(got[i].y, base + want[i].line * vera.lineHeight()) << "entry " << i;
            EXPECT_EQ(got[i].width, want[i].width) << "entry " << i;
            EXPECT_EQ(got[i].codepoint, want[i].cp) << "entry " << i;
        }
    }
    VeraFace vera;
};

TEST_F(GuiTextLayoutTest, PairKerningAppliesBetweenGlyphsButNotAcrossWhitespace) {
    ASSERT_LT(vera.kerning('A', 'T'), 0) << "Vera kerns AT at 14 px; the case needs a kerned pair";
    GuiTextCtrl t(nullptr, -1, 10, 20, 300, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    t.setText("AT A T");
    // The pen starts 5 px right of the control's x of 10, so at 15.
    const int a = 10 + 5;
    // T's pen position is A's advance plus the (negative) AT kerning, which pulls the T back
    // toward the A.
    const int v = a + vera.advance('A') + vera.kerning('A', 'T');
    const int space = v + vera.advance('T');
    const int a2 = space + vera.advance(' ');
    // In "A T", no pair that involves the space adds kerning, so the pen only adds plain advances.
    const int v2 = a2 + vera.advance('A') + vera.advance(' ');
    // Each glyph's x is its pen position plus its left bearing; only the glyph's position moves by
    // the bearing, not the pen.
    expectLayout(t, {{a + vera.left('A'), 0, width('A'), 'A'},
                     {v + vera.left('T'), 0, width('T'), 'T'},
                     {space + vera.left(' '), 0, width(' '), ' '},
                     {a2 + vera.left('A'), 0, width('A'), 'A'},
                     {a2 + vera.advance('A') + vera.left(' '), 0, width(' '), ' '},
                     {v2 + vera.left('T'), 0, width('T'), 'T'}});
}

TEST_F(GuiTextLayoutTest, TabsAdvanceFortyPixelsAndNewlinesEndWithTheSentinel) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 300, 80, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    t.setText("a\tV\n");
    // The tab entry sits at the bare pen position, without a bearing, and is 40 wide; the glyph
    // after it starts 40 px further on.
    const int tab = 5 + vera.advance('a');
    expectLayout(t, {{5 + vera.left('a'), 0, width('a'), 'a'},
                     {tab, 0, 40, 9},
                     {tab + 40 + vera.left('V'), 0, width('V'), 'V'},
                     {tab + 40 + vera.advance('V'), 0, 0, 10},
                     {5, 1, 0, 32}});
    // The sentinel is layout only: the count is the four stored characters.
    EXPECT_EQ(t.codepointCount(), 4);
}

TEST_F(GuiTextLayoutTest, EmptyTextHasNoEntriesAndALoneNewlineHasTwo) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 300, 80, WHITE, vera.face(), GUI_TEXTCTRL_MULTILINE);
    expectLayout(t, {});
    t.setText("\n");
    // A text that is only a newline still yields the newline entry plus the sentinel on the next
    // line.
    expectLayout(t, {{5, 0, 0, 10}, {5, 1, 0, 32}});
    // A single-line control breaks at stored newlines too.
    GuiTextCtrl single(nullptr, -1, 0, 0, 300, 30, WHITE, vera.face(), GUI_TEXTCTRL_NONE);
    single.setValueText("a\nb");
    // No sentinel follows here, because the text does not end in a newline.
    expectLayout(single, {{5 + vera.left('a'), 0, width('a'), 'a'},
                          {5 + vera.advance('a'), 0, 0, 10},
                          {5 + vera.left('b'), 1, width('b'), 'b'}});
}

TEST_F(GuiTextLayoutTest, PasswordShowsOneLineOfBulletsWithoutSentinel) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 300, 30, WHITE, vera.face(),
                  GUI_TEXTCTRL_PASSWORD | GUI_TEXTCTRL_MULTILINE);
    // The password flag turns the multiline flag off, even though it was requested.
    EXPECT_FALSE(t.mMultiLine);
    t.setText("a\nb\n");
    const int b = 0x2022;
    // Bullets are spaced by their advance plus the bullet-bullet kerning, so the n-th one sits at
    // 5 + n * step + left bearing.
    const int step = vera.advance(b) + vera.kerning(b, b);
    expectLayout(t, {{5 + vera.left(b), 0, width(b), 0x2022},
                     {5 + step + vera.left(b), 0, width(b), 0x2022},
                     {5 + 2 * step + vera.left(b), 0, width(b), 0x2022},
                     {5 + 3 * step + vera.left(b), 0, width(b), 0x2022}});
    std::string value;
    ASSERT_TRUE(t.getValueText(value));
    // Masking affects only the layout; the value text keeps the real characters.
    EXPECT_EQ(value, "a\nb\n");
}

TEST_F(GuiTextLayoutTest, WordWrapBreaksAfterTheSpaceAndSplitsWordsWiderThanTheField) {
    const int wordWidth = 3 * vera.advance('o');
    // Room for "ooo " but not for the second word: the wrap limit is 5 + width - 22.
    const int fieldWidth = 22 + wordWidth + vera.advance(' ') + 2;
    GuiTextCtrl t(nullptr, -1, 0, 0, fieldWidth, 200, WHITE, vera.face(),
                  GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    t.setText("ooo ooo");
    const int o = vera.advance('o');
    expectLayout(t, {{5 + vera.left('o'), 0, width('o'), 'o'},
                     {5 + o + vera.left('o'), 0, width('o'), 'o'},
                     {5 + 2 * o + vera.left('o'), 0, width('o'), 'o'},
                     {5 + 3 * o + vera.left(' '), 0, width(' '), ' '},
                     {5 + vera.left('o'), 1, width('o'), 'o'},
                     {5 + o + vera.left('o'), 1, width('o'), 'o'},
                     {5 + 2 * o + vera.left('o'), 1, width('o'), 'o'}});

    // Five o fit in a line of 5.5 o; the sixth starts the next line, no hyphen.
    GuiTextCtrl split(nullptr, -1, 0, 0, 22 + o * 11 / 2, 200, WHITE, vera.face(),
                      GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    // The limit is 5 + 5.5o, computed in integer division as o*11/2. The k-th glyph ends at 5 +
    // (k+1)o, so five glyphs fit (5 + 5o) and the sixth (5 + 6o) moves down.
    split.setText("oooooooo");
    const auto m = metricsOf(split);
    ASSERT_EQ(m.size(), 8u);
    // i / 5 is the line and i % 5 the column: x restarts at 5 on each line and no extra glyph such
    // as a hyphen is inserted.
    for (int i = 0; i < 8; ++i) {
        const int line = i / 5;
        EXPECT_EQ(m[i].y, m[0].y + line * vera.lineHeight()) << i;
        EXPECT_EQ(m[i].x, 5 + (i % 5) * o + vera.left('o')) << i;
    }
}

TEST_F(GuiTextLayoutTest, ACharacterWiderThanTheFieldStandsAloneAndOverflows) {
    GuiTextCtrl t(nullptr, -1, 0, 0, 10, 200, WHITE, vera.face(),
                  GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    t.setText("WW");
    // The limit 5 + 10 - 22 is negative, so no glyph fits; each W still gets a line of its own at
    // x 5 rather than being dropped.
    expectLayout(t, {{5 + vera.left('W'), 0, width('W'), 'W'}, {5 + vera.left('W'), 1, width('W'), 'W'}});
    // A space never wraps, even past the limit.
    t.setText("W  ");
    const auto m = metricsOf(t);
    ASSERT_EQ(m.size(), 3u);
    // The trailing spaces stay on the first W's line.
    EXPECT_EQ(m[2].y, m[0].y);
}

TEST(GuiUtf8, EveryBadByteIsOneCodePoint) {
    const struct {
        std::string bytes;
        size_t count;
        std::vector<unsigned long> cps;
    } cases[] = {
        {"a\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", 4, {'a', 0xE4, 0x20AC, 0x1F600}},
        {"\xC3", 1, {0xFFFD}},              // truncated
        {"\x80\x80", 2, {0xFFFD, 0xFFFD}},  // stray continuations
        {"\xE2\x82"
         "a",
         3,
         {0xFFFD, 0xFFFD, 'a'}},                     // broken sequence
        {"\xFF\xF8", 2, {0xFFFD, 0xFFFD}},           // no such lead byte
        {std::string("a\0b", 3), 3, {'a', 0, 'b'}},  // NUL is a code point like others
        {"\xC0\xAF", 1, {0x2F}},                     // overlong forms are taken as decoded
        {"\xED\xA0\x80", 1, {0xD800}},               // so are surrogates
    };
    // For each case the test counts the code points, decodes one character at a time, and checks
    // that an index beyond the end maps to the byte size.
    for (const auto& c : cases) {
        EXPECT_EQ(GuiUtf8::countCodepoints(c.bytes), c.count);
        const auto* p = reinterpret_cast<const unsigned char*>(c.bytes.data());
        size_t pos = 0;
        std::vector<unsigned long> cps;
        while (pos < c.bytes.size()) {
            unsigned long cp = 0;
            // read_utf8_char returns how many bytes it consumed. A malformed byte consumes one
            // byte and yields U+FFFD, which is why "\xE2\x82a" decodes to two replacements and
            // then 'a'.
            pos += GuiUtf8::read_utf8_char(p + pos, c.bytes.size() - pos, cp);
            cps.push_back(cp);
        }
        EXPECT_EQ(cps, c.cps);
        EXPECT_EQ(GuiUtf8::utf8_char_index_to_byte_offset(c.bytes, 1000), c.bytes.size());
    }
    unsigned long cp = 0;
    // Empty input consumes nothing but still sets the replacement character.
    EXPECT_EQ(GuiUtf8::read_utf8_char(nullptr, 0, cp), 0u);
    EXPECT_EQ(cp, 0xFFFDu);
    // Index 1 is byte 2, because the first character takes two bytes.
    EXPECT_EQ(GuiUtf8::utf8_char_index_to_byte_offset("\xC3\xA4x", 1), 2u);
}

}  // namespace
