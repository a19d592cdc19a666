// The cached, incremental layout must give exactly the metrics of a plain full layout run.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "TextTestSupport.h"
#include "support/GuiTextLayoutReference.h"
#include "text/GuiUtf8.h"

using namespace testing_support;

namespace {

// Edits that the incremental path must survive: a test subclass reaches replaceBytes.
class EditableText : public GuiTextCtrl {
public:
    using GuiTextCtrl::GuiTextCtrl;
    using GuiTextCtrl::replaceBytes;
    void setBlockBytes(size_t bytes) {
        mLayout.setBlockBytes(bytes);
        updateCharPositions_FT(mFace, mText);
    }
};

std::string randomPiece(std::mt19937& rng) {
    static const std::vector<std::string> pieces = {
        "a",
        "V",
        "AT",
        "Ay",
        "To",
        " ",
        "  ",
        "\t",
        "\n",
        "\n\n",
        "Wort ",
        "ä",
        "€",
        "😀",
        "\xC3",
        "\x82",
        "\xE2\x82",
        "\xFF",
        std::string(1, '\0'),
        "Donaudampfschifffahrtsgesellschaft",
        "x-y",
        "\r",
    };
    std::string s;
    const int n = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < n; ++i) {
        s += pieces[rng() % pieces.size()];
    }
    return s;
}

void expectSameAsReference(const GuiTextCtrl& t, FT_Face face, int step) {
    const auto expected =
        GuiTextLayoutReference::run(face, t.text(), t.mX, t.mY, t.mWidth, t.mPassword, t.mWordWrap);
    const auto actual = metricsOf(t);
    ASSERT_EQ(actual.size(), expected.size()) << "step " << step;
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_TRUE(sameMetrics(actual[i], expected[i]))
            << "step " << step << " entry " << i << ": got " << actual[i].x << "," << actual[i].y << " w"
            << actual[i].width << " cp" << actual[i].codepoint << ", want " << expected[i].x << ","
            << expected[i].y << " w" << expected[i].width << " cp" << expected[i].codepoint;
    }
    // Rows and bytes are not stored per entry: each row holds exactly the entries on its
    // baseline, and each code point starts where the decoder finds it.
    const GuiTextLayout& layout = t.layout();
    size_t next = 0;
    for (int row = 0; row < layout.rowCount(); ++row) {
        ASSERT_EQ(layout.rowFirst(row), next) << "step " << step << " row " << row;
        next = layout.rowEnd(row);
        for (size_t i = layout.rowFirst(row); i < next; ++i) {
            ASSERT_EQ(layout.rowOf(i), row) << "step " << step << " entry " << i;
        }
    }
    ASSERT_EQ(next, layout.size()) << "step " << step;
    const auto* p = reinterpret_cast<const unsigned char*>(t.text().data());
    size_t byte = 0;
    for (size_t k = 0; k <= layout.codepointCount(); ++k) {
        ASSERT_EQ(layout.byteOffset(static_cast<long long>(k), t.text().size()), byte)
            << "step " << step << " code point " << k;
        if (byte < t.text().size()) {
            byte += GuiUtf8::stepLength(p + byte, t.text().size() - byte);
        }
    }
}

struct Mode {
    const char* name;
    uint32_t flags;
    int width;
};

}  // namespace

TEST(GuiTextLayoutEquivalence, RandomEditsMatchAFullUncachedRun) {
    VeraFace vera;
    ASSERT_NE(vera.face(), nullptr);
    const Mode modes[] = {
        {"single line", GUI_TEXTCTRL_NONE, 300},
        {"multi-line", GUI_TEXTCTRL_MULTILINE, 300},
        {"word wrap", GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, 160},
        {"narrow word wrap", GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP, 30},
        {"password", GUI_TEXTCTRL_PASSWORD, 200},
    };
    std::mt19937 rng(20261212);
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        EditableText t(nullptr, -1, 17, 23, mode.width, 120, SDL_Color{255, 255, 255, 255}, vera.face(),
                       mode.flags);
        // Blocks of a few dozen bytes, so edits cross and join block seams.
        t.setBlockBytes(24);
        std::string start;
        for (int i = 0; i < 30; ++i) {
            start += randomPiece(rng);
        }
        t.setText(start);
        expectSameAsReference(t, vera.face(), -1);
        for (int step = 0; step < 300; ++step) {
            const size_t size = t.text().size();
            const size_t pos = size ? rng() % (size + 1) : 0;
            const size_t len = rng() % 3 == 0 ? 0 : std::min<size_t>(rng() % 6, size - pos);
            const std::string ins = rng() % 4 == 0 ? std::string() : randomPiece(rng);
            t.replaceBytes(pos, len, ins);
            expectSameAsReference(t, vera.face(), step);
            if (step % 50 == 49) {
                // Moving the control moves every entry; no layout run is needed for that.
                t.mX += 3;
                t.mY -= 2;
                expectSameAsReference(t, vera.face(), step);
            }
        }
    }
}

TEST(GuiTextLayoutEquivalence, AFaceAtAnotherSizeIsNoticedAndLaidOutAfresh) {
    VeraFace vera;
    GuiTextCtrl t(nullptr, -1, 0, 0, 200, 100, SDL_Color{255, 255, 255, 255}, vera.face(),
                  GUI_TEXTCTRL_MULTILINE);
    t.setText("AVAV\nTo To");
    FT_Set_Pixel_Sizes(vera.face(), 0, 20);
    t.refreshLayout();
    expectSameAsReference(t, vera.face(), 0);
}

TEST(GuiTextLayoutEquivalence, AnEditAfterAWidthChangeWrapsAtTheNewWidth) {
    VeraFace vera;
    EditableText t(nullptr, -1, 0, 0, 300, 100, SDL_Color{255, 255, 255, 255}, vera.face(),
                   GUI_TEXTCTRL_MULTILINE | GUI_TEXTCTRL_WORDWRAP);
    t.setText("Ein Satz mit einigen Worten\nund eine zweite Zeile mit noch mehr Worten");
    // A container that sets the size itself, without a layout run: the next edit must
    // still lay out for the width the control has now.
    t.mWidth = 120;
    t.replaceBytes(t.text().size(), 0, "!");
    expectSameAsReference(t, vera.face(), 0);
    t.mWidth = 400;
    t.replaceBytes(0, 1, "");
    expectSameAsReference(t, vera.face(), 1);
}

TEST(GuiTextLayoutEquivalence, AnotherCharacterMapIsNoticedAndLaidOutAfresh) {
    VeraFace vera;
    FT_CharMap mac = nullptr;
    for (int i = 0; i < vera.face()->num_charmaps; ++i) {
        if (vera.face()->charmaps[i]->encoding == FT_ENCODING_APPLE_ROMAN) {
            mac = vera.face()->charmaps[i];
        }
    }
    ASSERT_NE(mac, nullptr) << "Vera carries a Macintosh character map";
    GuiTextCtrl t(nullptr, -1, 0, 0, 300, 100, SDL_Color{255, 255, 255, 255}, vera.face(),
                  GUI_TEXTCTRL_MULTILINE);
    t.setText("äöü€ AT");
    ASSERT_EQ(FT_Set_Charmap(vera.face(), mac), 0);
    t.refreshLayout();
    expectSameAsReference(t, vera.face(), 0);
}

// Entries keep their x in 16 bits from a mark per group of entries; where a group spreads
// wider (glyphs of a huge face, many of them on one row), its x must come back whole.
TEST(GuiTextLayoutEquivalence, GroupsWiderThanSixteenBitsKeepTheirPositions) {
    VeraFace vera;
    FT_Set_Pixel_Sizes(vera.face(), 0, 1500);
    EditableText t(nullptr, -1, 0, 0, 400, 300, SDL_Color{255, 255, 255, 255}, vera.face(),
                   GUI_TEXTCTRL_MULTILINE);
    std::string text;
    for (int i = 0; i < 150; ++i) {
        text += i % 7 == 0 ? "W\t" : "Mi";
    }
    t.setText(text + "\nkurz\n");
    expectSameAsReference(t, vera.face(), 0);
    t.replaceBytes(40, 3, "\xC3\xA4");
    expectSameAsReference(t, vera.face(), 1);
    EXPECT_GT(t.layout().contentRight(0), 0xFFFF);
}
