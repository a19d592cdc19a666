/*
 * Tests the scroll bar's thumb geometry, dragging, page clicks and hit tests against numbers
 * worked out by hand. layout fixes the track and the thumb, and thumbRect, pageClick and the hit
 * tests read that layout. beginDrag remembers where the thumb started, and dragTo maps mouse
 * travel from that point until endDrag.
 */
#include <gtest/gtest.h>

#include "controls/GuiScrollBar.h"

namespace {

struct LayoutCase {
    const char* what;
    GuiScrollBar::Orientation orientation;
    int minThumb;
    SDL_Rect track;
    int content, viewport, pos, range;
    SDL_Rect thumb;
};

TEST(GuiScrollBarLayout, Table) {
    // Thumb length is track * viewport / content, raised to the minimum. Its offset is pos / range
    // * (track - thumb), both rounded half away from zero. Row one: 200 * 200 / 1000 = 40 and 400
    // / 800 * 160 = 80. The last row: 50.5 becomes 51 and 1 / 4 * 50 = 12.5 becomes 13. A position
    // past the range is not clamped: 1600 / 800 * 160 = 320.
    const LayoutCase cases[] = {
        {"middle of a long text",
         GuiScrollBar::Vertical,
         16,
         {0, 0, 14, 200},
         1000,
         200,
         400,
         -1,
         {0, 80, 14, 40}},
        {"at the end", GuiScrollBar::Vertical, 16, {0, 0, 14, 200}, 1000, 200, 800, -1, {0, 160, 14, 40}},
        {"empty content fills the track",
         GuiScrollBar::Vertical,
         16,
         {5, 10, 14, 200},
         0,
         200,
         0,
         -1,
         {5, 10, 14, 200}},
        {"minimum above the extent",
         GuiScrollBar::Vertical,
         16,
         {0, 0, 14, 10},
         0,
         200,
         0,
         -1,
         {0, 0, 14, 16}},
        {"many rows raise the thumb to the minimum",
         GuiScrollBar::Vertical,
         16,
         {0, 0, 14, 100},
         10000,
         10,
         0,
         -1,
         {0, 0, 14, 16}},
        {"horizontal with explicit range",
         GuiScrollBar::Horizontal,
         16,
         {20, 30, 300, 14},
         600,
         300,
         150,
         300,
         {95, 30, 150, 14}},
        {"position past the range leaves the track",
         GuiScrollBar::Vertical,
         16,
         {0, 0, 14, 200},
         1000,
         200,
         1600,
         -1,
         {0, 320, 14, 40}},
        {"text control minimum",
         GuiScrollBar::Vertical,
         20,
         {0, 0, 12, 100},
         10000,
         100,
         0,
         -1,
         {0, 0, 12, 20}},
        {"halves round away from zero",
         GuiScrollBar::Vertical,
         16,
         {0, 0, 14, 101},
         202,
         101,
         1,
         4,
         {0, 13, 14, 51}},
    };
    for (const auto& c : cases) {
        GuiScrollBar bar(c.orientation, c.minThumb);
        bar.layout(c.track.x, c.track.y, c.track.w, c.track.h, c.content, c.viewport, c.pos, c.range);
        SDL_Rect t = bar.thumbRect();
        EXPECT_EQ(t.x, c.thumb.x) << c.what;
        EXPECT_EQ(t.y, c.thumb.y) << c.what;
        EXPECT_EQ(t.w, c.thumb.w) << c.what;
        EXPECT_EQ(t.h, c.thumb.h) << c.what;
    }
}

TEST(GuiScrollBarDrag, FollowsTheMouseAndClampsToTheTrack) {
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(0, 0, 14, 200, 1000, 200, 400, -1);
    ASSERT_EQ(bar.thumbRect().y, 80);
    // The 40-pixel thumb at 80 leaves 160 pixels of free track for a range of 800. Moving from 100
    // to 130 puts the thumb top at 110, which gives 550. Far moves clamp to 0 and 800.
    bar.beginDrag(100);
    EXPECT_TRUE(bar.isDragging());
    EXPECT_EQ(bar.dragTo(130, 1000, 200, -1), 550);  // lround(800 * 110 / 160)
    EXPECT_EQ(bar.dragTo(5000, 1000, 200, -1), 800);
    EXPECT_EQ(bar.dragTo(-5000, 1000, 200, -1), 0);
    // A new layout during the drag keeps the start remembered at beginDrag.
    bar.layout(0, 0, 14, 200, 1000, 200, 0, -1);
    EXPECT_EQ(bar.dragTo(130, 1000, 200, -1), 550);
    bar.endDrag();
    EXPECT_FALSE(bar.isDragging());
}

TEST(GuiScrollBarPage, ClicksBeforeAndAfterTheThumb) {
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(0, 0, 14, 200, 1000, 200, 400, -1);  // thumb 80..120
    // A press before the thumb subtracts a page, a press after it adds one, and a press on it
    // keeps pos. The low end stops at 0 (50 - 200 gives 0), while the high end may pass 800.
    EXPECT_EQ(bar.pageClick(10, 50, 200), 0);
    EXPECT_EQ(bar.pageClick(79, 400, 200), 200);
    EXPECT_EQ(bar.pageClick(80, 400, 200), 400);
    EXPECT_EQ(bar.pageClick(120, 400, 200), 400) << "both ends of the thumb are on it";
    EXPECT_EQ(bar.pageClick(121, 400, 200), 600);
    EXPECT_EQ(bar.pageClick(199, 790, 200), 990) << "not limited; the owner clamps";
}

// The rectangles are half-open, so the thumb (10, 80, 14, 40) covers x 10 to 23 and y 80 to 119.
// pageClick above still counts 120 as on the thumb.
TEST(GuiScrollBarHit, RightAndBottomEdgesAreOutside) {
    GuiScrollBar bar(GuiScrollBar::Vertical, 16);
    bar.layout(10, 0, 14, 200, 1000, 200, 400, -1);  // thumb (10, 80, 14, 40)
    EXPECT_TRUE(bar.hitTestThumb(10, 80));
    EXPECT_TRUE(bar.hitTestThumb(23, 119));
    EXPECT_FALSE(bar.hitTestThumb(24, 100));
    EXPECT_FALSE(bar.hitTestThumb(15, 120));
    EXPECT_TRUE(bar.hitTestTrack(10, 0));
    EXPECT_FALSE(bar.hitTestTrack(10, 200));
}

}  // namespace
