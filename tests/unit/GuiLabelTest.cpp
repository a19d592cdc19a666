/*
 * Tests the label's start truncation, its value text and its drawn alignment in a headless window.
 * Truncated text is checked against shortenedByScan, a slow reference that tries every tail of the
 * text, with textWidth measuring the way the label does. Each test builds its labels through
 * LabelTest::addLabel, and inkColumns finds where the drawn text lies by scanning pixels.
 */
#include <gtest/gtest.h>

#include <utf8.h>

#include <string>

#include "TestSupport.h"
#include "controls/GuiLabel.h"
#include "engine/GuiShapedText.h"

using namespace testing_support;

namespace {

const std::string ELLIPSIS = "\xE2\x80\xA6";

// As the label measures: characters Vera lacks come from their fallback fonts.
int textWidth(const std::string& text) {
    int w = 0;
    int h = 0;
    GuiShapedText::size(GuiDefaultFont, text, w, h);
    return w;
}

// The shortening rule measured tail by tail, to hold the label's faster search against.
std::string shortenedByScan(const std::string& label, int width) {
    // A text that already fits comes back unchanged, with no ellipsis.
    if (textWidth(label) <= width) {
        return label;
    }
    // Starting at 1 drops at least the first byte, so a shortened text is always an ellipsis plus
    // a strictly shorter tail.
    for (size_t i = 1; i < label.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; a tail never starts on one, so no
        // character is cut in half.
        if ((static_cast<unsigned char>(label[i]) & 0xC0) == 0x80) {
            continue;
        }
        // The first tail that fits is the longest one. The search then jumps forward to the next
        // slash or backslash, so the tail starts at a whole path component. For example, if
        // "ects/demo/file.txt" fits, the result is ellipsis + "/demo/file.txt". A separator that
        // is the text's last byte, as in "abc/", is not used.
        if (textWidth(ELLIPSIS + label.substr(i)) <= width) {
            const size_t sep = label.find_first_of("/\\", i);
            if (sep != std::string::npos && sep + 1 < label.size()) {
                i = sep;
            }
            return ELLIPSIS + label.substr(i);
        }
    }
    // If no tail fits, the ellipsis stands alone, even when it is wider than the width.
    return ELLIPSIS;
}

class LabelTest : public WindowTest {
protected:
    // Each label is appended as root's last child, which lets ShorteningNeverCutsACharacter remove
    // it again with pop_back.
    GuiLabel* addLabel(const std::string& text, int width, int flags) {
        return root->addChild(new GuiLabel(nullptr, -1, 10, 10, width, 25, SDL_Color{80, 180, 80, 255}, text,
                                           GuiDefaultFont, flags));
    }
};

TEST_F(LabelTest, LongPathKeepsWholeComponents) {
    const std::string path = "/data/projects/demo/file.txt";
    // The width leaves two pixels of slack beyond the expected text.
    GuiLabel* label = addLabel(path, textWidth(ELLIPSIS + "/demo/file.txt") + 2, GUI_LABEL_TRUNCATE_START);
    EXPECT_EQ(label->displayText(), ELLIPSIS + "/demo/file.txt");
    // The width is changed directly, without a setter, so displayText must recompute the text from
    // the current mWidth.
    label->mWidth = textWidth(path);
    EXPECT_EQ(label->displayText(), path) << "recomputed for the new width";
    label->mFlags = 0;
    label->mWidth = 10;
    EXPECT_EQ(label->displayText(), path) << "without the flag the text is never shortened";
}

TEST_F(LabelTest, ShorteningNeverCutsACharacter) {
    const std::string texts[] = {
        "/data/projects/demo/file.txt",
        "C:\\Users\\Jürgen\\Dokumente\\Übersicht.txt",
        "Grüße aus Köln – Straße, Größe, Maß",
        "日本語のテキスト/ファイル名.txt",
        "ÄÖÜäöüßÄÖÜäöüßÄÖÜ",
        "abc/",
        "x",
    };
    for (const std::string& text : texts) {
        // Widths run from 0 to just past the full width in steps of 5, which covers the ellipsis
        // alone, partial tails and the whole text.
        for (int width = 0; width <= textWidth(text) + 4; width += 5) {
            GuiLabel* label = addLabel(text, width, GUI_LABEL_TRUNCATE_START);
            const std::string shown = label->displayText();
            EXPECT_TRUE(utf8::is_valid(shown.begin(), shown.end())) << text << " @ " << width;
            EXPECT_EQ(shown, shortenedByScan(text, width)) << text << " @ " << width;
            // The ellipsis alone may be wider than the width, so the width and tail checks apply
            // only to real tails.
            if (shown != text && shown != ELLIPSIS) {
                EXPECT_LE(textWidth(shown), width) << text << " @ " << width;
                const std::string tail = shown.substr(ELLIPSIS.size());
                EXPECT_EQ(text.compare(text.size() - tail.size(), tail.size(), tail), 0)
                    << "a tail of the text";
            }
            // The label was the last child added, so it is removed and deleted before the next
            // width is tried.
            root->mChildren.pop_back();
            delete label;
        }
    }
}

TEST_F(LabelTest, ValueTextIsTheFullText) {
    GuiLabel* label = addLabel("/a/very/long/path/name.txt", 40, GUI_LABEL_TRUNCATE_START);
    std::string out;
    ASSERT_TRUE(label->getValueText(out));
    EXPECT_EQ(out, "/a/very/long/path/name.txt");
    // The flag is cleared first so that the check below shows setValueText sets it.
    label->mCacheDirty = false;
    EXPECT_TRUE(label->setValueText("Grüße"));
    EXPECT_TRUE(label->mCacheDirty) << "a new text must be drawn";
    ASSERT_TRUE(label->getValueText(out));
    EXPECT_EQ(out, "Grüße");
}

// Horizontal extent of non-background pixels in the label's rows.
std::pair<int, int> inkColumns(SDL_Renderer* r, int x0, int x1, int y0, int y1) {
    // If nothing is found, the result is (x1, -1).
    int minX = x1;
    int maxX = -1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // A red channel below 150 counts as ink. The window background reads 200, as the check
            // in CentredOrLeftAlignedWithoutBackground shows.
            if (readPixel(r, x, y).r < 150) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
    }
    return {minX, maxX};
}

TEST_F(LabelTest, CentredOrLeftAlignedWithoutBackground) {
    GuiLabel* label = addLabel("Testlabel1", 200, 0);
    drawFrame();
    const auto centred = inkColumns(aw->renderer, 0, 300, 10, 35);
    const int w = textWidth("Testlabel1");
    // Centred text starts half the spare width in, within 2 pixels. For example, a text 80 wide
    // would start at 10 + 60 = 70.
    EXPECT_NEAR(centred.first, 10 + (200 - w) / 2, 2);
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 12, 12), SDL_Color{200, 200, 200, 255})) << "no background";
    label->mFlags = GUI_LABEL_ALIGN_LEFT;
    drawFrame();
    EXPECT_NEAR(inkColumns(aw->renderer, 0, 300, 10, 35).first, 10, 2);
}

}  // namespace
