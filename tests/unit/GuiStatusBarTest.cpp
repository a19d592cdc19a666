/*
 * Tests the status bar's layout and drawing. First without a window, setFieldWidths turns a list
 * of widths into field x positions and pixel widths for the bar's current mWidth, and field texts
 * survive or are dropped as the field list changes. Out-of-range indexes are logged through the
 * debug output. Then, with the bar at the bottom of a real window, the tests read pixels for
 * separators and clipped text, and check that a resize re-lays the fields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "menus/GuiStatusBar.h"
#include "zentak/zkDebug.h"

using namespace testing_support;

namespace {

// A negative width stretches and a non-negative one is fixed; fixed widths are never reduced. The
// stretch fields share what is left of mWidth equally, and the last of them also takes the
// remainder. With 800 and {-1,-1,101}, 699 is left: 699/2 = 349 for the first field and 350 for
// the second. When the fixed widths exceed the bar (900 > 800), the stretch fields get 0 and sit
// at x 900.
TEST(StatusBarLayout, FieldArithmetic) {
    const struct {
        int width;
        std::vector<int> widths;
        // Expected x and pixel width of each field, in order.
        std::vector<std::pair<int, int>> fields;  // x, w
    } cases[] = {
        {800, {-1, 200}, {{0, 600}, {600, 200}}},
        {800, {-1, -1, 101}, {{0, 349}, {349, 350}, {699, 101}}},
        {800, {-1, -1, -1}, {{0, 266}, {266, 266}, {532, 268}}},
        {800, {200, -1, 100}, {{0, 200}, {200, 500}, {700, 100}}},
        {800, {-1}, {{0, 800}}},
        {800, {300, 600}, {{0, 300}, {300, 600}}},  // fixed widths are never reduced
        {800, {900, -1, -5}, {{0, 900}, {900, 0}, {900, 0}}},
        {800, {0, -1}, {{0, 0}, {0, 800}}},
        {800, {}, {}},
        {0, {-1, -1}, {{0, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        // A bar with no parent and no font is enough for the arithmetic. mWidth is set before
        // setFieldWidths, because the layout is computed from it at that call.
        GuiStatusBar bar(nullptr, -1, LIGHT_GREY, nullptr);
        bar.mWidth = c.width;
        bar.setFieldWidths(c.widths);
        // Checked as a fatal assertion, so the indexing below stays within both vectors.
        ASSERT_EQ(bar.mFields.size(), c.fields.size());
        for (size_t i = 0; i < c.fields.size(); ++i) {
            EXPECT_EQ(bar.mFields[i].x, c.fields[i].first) << c.width << " field " << i;
            EXPECT_EQ(bar.mFields[i].w, c.fields[i].second) << c.width << " field " << i;
        }
    }
}

// A new bar has STATUSBAR_H as its height and exactly one stretchable field.
TEST(StatusBarLayout, FieldsAndTexts) {
    GuiStatusBar bar(nullptr, -1, LIGHT_GREY, nullptr);
    EXPECT_EQ(bar.mHeight, GuiStatusBar::STATUSBAR_H);
    ASSERT_EQ(bar.mFields.size(), 1u);
    EXPECT_EQ(bar.mFields[0].width, -1);

    bar.setFieldWidths({-1, 200});
    bar.setText("Bereit", 0);
    // The debug log is redirected to a temporary file, so the two out-of-range calls can be
    // checked by their messages. The old stream is restored before the file is read.
    FILE* file = tmpfile();
    ASSERT_NE(file, nullptr);
    FILE* saved = zentak_debug_out;
    zkSetDebugOut(file);
    bar.setText("x", 5);  // out of range: logged, nothing changes
    const std::string missing = bar.getText(5);
    zkSetDebugOut(saved);
    rewind(file);
    std::vector<std::string> lines;
    char line[512];
    while (fgets(line, sizeof line, file)) {
        lines.emplace_back(line);
    }
    fclose(file);
    // One error line per bad index: one from setText and one from getText, each giving the current
    // field count.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("error: GuiStatusBar::setText: field index 5 out of range (count=2)"),
              std::string::npos)
        << lines[0];
    EXPECT_NE(lines[1].find("error: GuiStatusBar::getText: field index 5 out of range (count=2)"),
              std::string::npos)
        << lines[1];
    EXPECT_EQ(missing, "");
    EXPECT_EQ(bar.mFields.size(), 2u);
    EXPECT_EQ(bar.getText(0), "Bereit");
    EXPECT_EQ(bar.getText(1), "");

    // Growing keeps the existing texts and adds stretch fields; shrinking to one keeps field 0's
    // text. setFieldWidths, by contrast, starts the fields afresh without texts.
    bar.setFieldCount(3);
    EXPECT_EQ(bar.getText(0), "Bereit") << "kept";
    EXPECT_EQ(bar.mFields[2].width, -1);
    bar.setFieldCount(1);
    EXPECT_EQ(bar.mFields.size(), 1u);
    EXPECT_EQ(bar.getText(0), "Bereit");

    bar.setFieldWidths({-1, 50});
    EXPECT_EQ(bar.getText(0), "") << "new fields have no texts";
}

// Puts a bar with fields {30, -1, 100} on the window's bottom edge, drawn with the default font.
class StatusBarTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        bar = root->addChild(new GuiStatusBar(nullptr, -1, LIGHT_GREY, GuiDefaultFont));
        bar->mY = windowH - GuiStatusBar::STATUSBAR_H;
        bar->setFieldWidths({30, -1, 100});
    }
    // Columns of the bar's text band that hold dark (text) pixels.
    std::vector<int> inkColumns(int from, int to) {
        // Draws a frame first, so the pixels show the bar's current state. Each column is listed
        // at most once: the inner loop stops at its first dark pixel, meaning every channel is
        // below 100.
        drawFrame();
        std::vector<int> cols;
        for (int x = from; x < to; ++x) {
            for (int y = bar->mY + 2; y < bar->mY + bar->mHeight - 1; ++y) {
                const SDL_Color c = readPixel(aw->renderer, x, y);
                if (c.r < 100 && c.g < 100 && c.b < 100) {
                    cols.push_back(x);
                    break;
                }
            }
        }
        return cols;
    }
    GuiStatusBar* bar = nullptr;
};

// The middle field gets the window width less the 30 + 100 fixed pixels. Separators stand in the
// last column of every field but the last (29 and windowW - 101) and run from y + 3 to y + 19.
TEST_F(StatusBarTest, TakesTheWindowWidthAndDrawsSeparators) {
    EXPECT_EQ(bar->mWidth, windowW);
    EXPECT_EQ(bar->mFields[1].w, windowW - 130);
    drawFrame();
    const int y = bar->mY;
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 200, y), BLACK)) << "top line";
    EXPECT_TRUE(sameColor(readPixel(aw->renderer, 200, y + 10), LIGHT_GREY));
    const SDL_Color sep{160, 160, 160, 255};
    for (int col : {29, windowW - 101}) {
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, col, y + 3), sep)) << col;
        EXPECT_TRUE(sameColor(readPixel(aw->renderer, col, y + 19), sep)) << col;
        EXPECT_FALSE(sameColor(readPixel(aw->renderer, col, y + 20), sep)) << col;
    }
    EXPECT_FALSE(sameColor(readPixel(aw->renderer, windowW - 1, y + 10), sep)) << "none after the last field";
}

// Ten W's are wider than the 30-pixel first field, so its ink must start within a pixel of PADDING
// and end between columns 26 and 29, never in the next field.
TEST_F(StatusBarTest, TextStartsAtThePaddingAndIsCutAtTheFieldEdge) {
    bar->setText("WWWWWWWWWW", 0);
    const std::vector<int> cols = inkColumns(0, 60);
    ASSERT_FALSE(cols.empty());
    EXPECT_GE(cols.front(), GuiStatusBar::PADDING);
    EXPECT_LE(cols.front(), GuiStatusBar::PADDING + 1);
    EXPECT_GE(cols.back(), 26) << "the wide text reaches the field's edge";
    EXPECT_LE(cols.back(), 29) << "and is cut there";

    bar->setText("Bereit", 1);
    const std::vector<int> second = inkColumns(30, 200);
    ASSERT_FALSE(second.empty());
    EXPECT_GE(second.front(), 30 + GuiStatusBar::PADDING);
}

// At 120 wide, the fixed 130 pixels no longer fit: the stretch field drops to 0, and the third
// field starts right after the first, at 30. mY 78 is 100 less the same STATUSBAR_H used for 480.
TEST_F(StatusBarTest, FollowsTheWindowsBottomEdgeOnResize) {
    root->resize(aw->renderer, 640, 480);
    EXPECT_EQ(bar->mY, 480 - GuiStatusBar::STATUSBAR_H);
    EXPECT_EQ(bar->mWidth, 640);
    EXPECT_EQ(bar->mFields[1].w, 640 - 130);
    EXPECT_EQ(bar->mFields[2].x, 540);
    root->resize(aw->renderer, 120, 100);
    EXPECT_EQ(bar->mY, 78);
    EXPECT_EQ(bar->mFields[1].w, 0);
    EXPECT_EQ(bar->mFields[2].x, 30) << "fixed fields keep their widths";
}

}  // namespace
