/*
 * Checks how the scroll area picks the bars it needs, turns wheel steps into a target position,
 * routes presses and drags to its two bars, and paints them. barsNeeded and wheelTarget are static
 * and are called directly. The rest goes through Area, which exposes the protected bar methods and
 * lays out fixed geometry. A drag starts only when pressOnBars lands on a thumb. It lasts until
 * endBarDrags or until showBars hides the bars.
 */
#include <gtest/gtest.h>

#include <climits>

#include "controls/GuiScrollArea.h"
#include "TestSupport.h"

namespace {

using testing_support::readPixel;
using testing_support::sameColor;

// The smallest scrolling "control": a 100 x 100 area at (10, 10) with bars 14 pixels
// across, scrolling a content of 300 x 400 pixels.
class Area : public GuiScrollArea {
public:
    using GuiScrollArea::dragBars;
    using GuiScrollArea::endBarDrags;
    using GuiScrollArea::isDraggingBar;
    using GuiScrollArea::pressOnBars;
    using GuiScrollArea::renderBars;
    using GuiScrollArea::showBars;

    // Each track is the side minus the 14-pixel bar, so it is 86 long and starts at 10 + 86 = 96
    // on the other axis. The bars meet in a 14 x 14 corner at (96, 96). Range -1 gives a vertical
    // range of 400 - 86 = 314.
    void layOut(SDL_Point scroll) {
        showBars(barsNeeded(100, 100, 300, 400, 14));
        mVScroll.layout(96, 10, 14, 86, 400, 86, scroll.y, -1);
        mHScroll.layout(10, 96, 86, 14, 300, 86, scroll.x, -1);
    }
};

struct NeedCase {
    const char* what;
    int contentW, contentH;
    bool vertical, horizontal;
};

TEST(GuiScrollArea, BarsNeededLeaveRoomForEachOther) {
    // Equal sizes fit. A bar takes 14 pixels from the other axis, so 90 wide beside a vertical bar
    // leaves 86 < 90 and needs the horizontal one too. Likewise 95 tall under a horizontal bar
    // leaves 86 < 95.
    const NeedCase cases[] = {
        {"fits", 100, 100, false, false},
        {"taller", 80, 101, true, false},
        {"wider", 101, 80, false, true},
        {"taller, and too wide once the vertical bar is there", 90, 101, true, true},
        {"wider, and too tall once the horizontal bar is there", 101, 95, true, true},
        {"both", 200, 200, true, true},
    };
    for (const NeedCase& c : cases) {
        const GuiScrollArea::Bars bars = GuiScrollArea::barsNeeded(100, 100, c.contentW, c.contentH, 14);
        EXPECT_EQ(bars.vertical, c.vertical) << c.what;
        EXPECT_EQ(bars.horizontal, c.horizontal) << c.what;
    }
}

TEST(GuiScrollArea, WheelStepsByAxisAndSurvivesAnyAmount) {
    const SDL_Point from{100, 200};
    const SDL_Point step{40, 20};
    // The target is from minus amount times step on each axis: 200 - 1 * 20 = 180 on y, and 100 -
    // (-2) * 40 = 180 on x.
    EXPECT_EQ(GuiScrollArea::wheelTarget(from, 0, 1, step, false).y, 180);  // towards the top
    EXPECT_EQ(GuiScrollArea::wheelTarget(from, 0, 1, step, false).x, 100);
    EXPECT_EQ(GuiScrollArea::wheelTarget(from, -2, 0, step, false).x, 180);
    // Shift turns a vertical wheel sideways as well.
    const SDL_Point shifted = GuiScrollArea::wheelTarget(from, 0, 1, step, true);
    // With shift, the vertical amount also moves x by step.x: 100 - 1 * 40 = 60.
    EXPECT_EQ(shifted.x, 60);
    EXPECT_EQ(shifted.y, 180);
    // Amounts from outside (a screenplay) must not overflow; the control clamps further.
    EXPECT_EQ(GuiScrollArea::wheelTarget(0, INT_MIN, 40), INT_MAX);
    EXPECT_EQ(GuiScrollArea::wheelTarget(0, INT_MAX, 40), INT_MIN);
}

TEST(GuiScrollArea, PressDragAndRelease) {
    Area area;
    area.layOut({0, 0});
    ASSERT_TRUE(area.mVScroll.visible);
    ASSERT_TRUE(area.mHScroll.visible);
    const SDL_Rect thumb = area.mVScroll.thumbRect();
    const SDL_Point page{50, 80};

    EXPECT_FALSE(area.pressOnBars(50, 50, {0, 0}, page)) << "inside the content";
    // (100, 90) lies in the vertical track, below a thumb that sits at the top for scroll 0. It
    // pages y down by page.y and keeps x. (90, 100) lies right of the horizontal thumb and adds
    // page.x, 50.
    const auto below = area.pressOnBars(100, 90, {5, 0}, page);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->x, 5);
    EXPECT_EQ(below->y, 80) << "a page below the thumb";
    const auto right = area.pressOnBars(90, 100, {0, 7}, page);
    ASSERT_TRUE(right);
    EXPECT_EQ(right->x, 50);
    EXPECT_EQ(right->y, 7);
    EXPECT_FALSE(area.isDraggingBar());

    // On the thumb a drag begins and the position stays; the drag maps against the layout.
    const auto on = area.pressOnBars(100, thumb.y + 1, {0, 0}, page);
    ASSERT_TRUE(on);
    EXPECT_EQ(on->y, 0);
    EXPECT_TRUE(area.isDraggingBar());
    // The press was one pixel into the thumb. Moving to 97 drags it 86 pixels, more than the free
    // track, so y clamps to 314 while x passes through.
    const auto dragged = area.dragBars(100, 96 + 1, {3, 0});
    ASSERT_TRUE(dragged);
    EXPECT_EQ(dragged->x, 3);
    EXPECT_EQ(dragged->y, 400 - 86) << "dragged to the end of the track";
    area.endBarDrags();
    EXPECT_FALSE(area.dragBars(100, 50, {0, 0}));
}

TEST(GuiScrollArea, HiddenBarsAreNotHitAndEndTheirDrag) {
    Area area;
    area.layOut({0, 0});
    const SDL_Rect thumb = area.mVScroll.thumbRect();
    ASSERT_TRUE(area.pressOnBars(thumb.x, thumb.y, {0, 0}, {1, 1}));
    // Hiding both bars ends the drag begun above, and the hidden thumb takes no more presses.
    area.showBars({false, false});
    EXPECT_FALSE(area.isDraggingBar());
    EXPECT_FALSE(area.pressOnBars(thumb.x, thumb.y, {0, 0}, {1, 1}));
}

TEST(GuiScrollArea, DrawsBothBarsAndTheCornerInTheGivenColours) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 120, 120, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    Area area;
    area.layOut({0, 0});
    const SDL_Color track{1, 2, 3, 255};
    const SDL_Color thumb{200, 100, 50, 255};
    area.renderBars(renderer, track, thumb);
    const SDL_Rect v = area.mVScroll.thumbRect();
    EXPECT_TRUE(sameColor(readPixel(renderer, v.x + 1, v.y + 1), thumb));
    EXPECT_TRUE(sameColor(readPixel(renderer, 100, 95), track)) << "vertical track below the thumb";
    // (103, 103) lies in the corner square that neither track covers, yet it gets the track
    // colour.
    EXPECT_TRUE(sameColor(readPixel(renderer, 103, 103), track)) << "the corner";
    EXPECT_TRUE(sameColor(readPixel(renderer, 50, 50), SDL_Color{0, 0, 0, 255})) << "the content untouched";
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
