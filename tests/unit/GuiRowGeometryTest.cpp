// Row geometry as plain data: which bars a row view needs, its clamped offsets, the rows in
// view and the row under a point.

#include <gtest/gtest.h>

#include <climits>

#include "views/GuiRowGeometry.h"

namespace {

constexpr SDL_Rect AREA{10, 20, 200, 100};

TEST(RowGeometry, BarsAreDecidedInTwoPasses) {
    const struct {
        const char* what;
        int rows;
        int contentWidth;
        bool vertical, horizontal;
        int clientW, clientH;
    } cases[] = {
        {"empty", 0, 0, false, false, 200, 100},
        {"five rows fit exactly", 5, 50, false, false, 200, 100},
        {"six rows need the vertical bar", 6, 50, true, false, 186, 100},
        {"content exactly as wide", 5, 200, false, false, 200, 100},
        {"wider content needs the horizontal bar", 3, 201, false, true, 200, 86},
        {"taller and wider needs both", 6, 201, true, true, 186, 86},
        // Fits beside the vertical bar's room only without it: the vertical bar makes the
        // horizontal one needed.
        {"vertical bar brings the horizontal one", 6, 190, true, true, 186, 86},
        // Five rows fit, but not above a horizontal bar.
        {"horizontal bar brings the vertical one", 5, 250, true, true, 186, 86},
        {"four rows fit above a horizontal bar", 4, 250, false, true, 200, 86},
    };
    for (const auto& c : cases) {
        const GuiRowGeometry g = GuiRowGeometry::compute(AREA, 20, c.rows, c.contentWidth, 0, 0);
        EXPECT_EQ(g.vertical, c.vertical) << c.what;
        EXPECT_EQ(g.horizontal, c.horizontal) << c.what;
        EXPECT_EQ(g.clientW, c.clientW) << c.what;
        EXPECT_EQ(g.clientH, c.clientH) << c.what;
    }
}

TEST(RowGeometry, OffsetsAreClampedIntoTheContent) {
    const struct {
        int rows, contentWidth, scrollX, scrollY;
        int wantX, wantY;
    } cases[] = {
        {10001, 0, 0, 1 << 30, 0, 10001 * 20 - 100},
        {10001, 0, 0, -5, 0, 0},
        {10001, 500, 1000, 40, 500 - 186, 40},
        {3, 0, 7, 7, 0, 0},  // everything fits: no offset at all
        {0, 0, 10, 10, 0, 0},
    };
    for (const auto& c : cases) {
        const GuiRowGeometry g =
            GuiRowGeometry::compute(AREA, 20, c.rows, c.contentWidth, c.scrollX, c.scrollY);
        EXPECT_EQ(g.scrollX, c.wantX) << c.rows << " rows";
        EXPECT_EQ(g.scrollY, c.wantY) << c.rows << " rows";
    }
}

TEST(RowGeometry, RowsInViewAndTheirTops) {
    GuiRowGeometry g = GuiRowGeometry::compute(AREA, 20, 100, 0, 0, 30);
    int first = -1, last = -1;
    ASSERT_TRUE(g.rowsInView(first, last));
    // 30 .. 129 shows rows 1 (from its 10th pixel) to 6 (its first 10 pixels).
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 6);
    EXPECT_EQ(g.rowTop(1), AREA.y - 10);
    EXPECT_EQ(g.rowTop(6), AREA.y + 90);
    // A row that would start right at the bottom edge is not in view.
    g = GuiRowGeometry::compute(AREA, 20, 100, 0, 0, 40);
    ASSERT_TRUE(g.rowsInView(first, last));
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 6);
    // The last rows end the range.
    g = GuiRowGeometry::compute(AREA, 20, 3, 0, 0, 0);
    ASSERT_TRUE(g.rowsInView(first, last));
    EXPECT_EQ(last, 2);
    EXPECT_FALSE(GuiRowGeometry::compute(AREA, 20, 0, 0, 0, 0).rowsInView(first, last));
}

TEST(RowGeometry, HitTestsAtRowEdgesAndBelowTheLastRow) {
    const GuiRowGeometry g = GuiRowGeometry::compute(AREA, 20, 12, 0, 0, 15);
    ASSERT_TRUE(g.vertical);
    const struct {
        int x, y, row;
    } cases[] = {
        {AREA.x, AREA.y, 0},              // top-left corner included
        {AREA.x + 50, AREA.y + 4, 0},     // last pixel of row 0 (15 + 4 = 19)
        {AREA.x + 50, AREA.y + 5, 1},     // first pixel of row 1
        {AREA.x + 185, AREA.y + 50, 3},   // last column of the client area
        {AREA.x + 186, AREA.y + 50, -1},  // on the vertical bar
        {AREA.x - 1, AREA.y + 50, -1},    // left of the view
        {AREA.x + 50, AREA.y - 1, -1},    // above
        {AREA.x + 50, AREA.y + 100, -1},  // below the client area
    };
    for (const auto& c : cases) {
        EXPECT_EQ(g.rowAt(c.x, c.y), c.row) << c.x << ", " << c.y;
    }
    // Below the last of three rows nothing is hit.
    const GuiRowGeometry few = GuiRowGeometry::compute(AREA, 20, 3, 0, 0, 0);
    EXPECT_EQ(few.rowAt(AREA.x + 5, AREA.y + 59), 2);
    EXPECT_EQ(few.rowAt(AREA.x + 5, AREA.y + 60), -1);
}

TEST(RowGeometry, ScrollToShowMovesAsLittleAsNeeded) {
    const GuiRowGeometry g = GuiRowGeometry::compute(AREA, 20, 100, 0, 0, 100);
    EXPECT_EQ(g.scrollToShow(5), 100);  // in view: 100 .. 120
    EXPECT_EQ(g.scrollToShow(9), 100);  // 180 .. 200 ends at the bottom edge
    EXPECT_EQ(g.scrollToShow(10), 120);
    EXPECT_EQ(g.scrollToShow(2), 40);
    EXPECT_EQ(g.scrollToShow(99), 1900);
}

TEST(RowGeometry, HugeRowCountsDoNotOverflow) {
    const GuiRowGeometry g = GuiRowGeometry::compute(AREA, 24, 200000000, 0, 0, INT_MAX);
    EXPECT_TRUE(g.vertical);
    EXPECT_GT(g.contentHeight(), 0);
    EXPECT_EQ(g.scrollY, g.maxScrollY());
}

}  // namespace
