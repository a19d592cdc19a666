// The way of a glide as plain geometry: straight, unless its target lies in a popup that its
// start lies outside of; then into the popup first, from above straight down.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "runner/GuiGlidePath.h"

namespace {

using Point = GuiGlidePath::Point;

// A menu below a bar 25 pixels high, opened under a title that spans x 12 to 62.
constexpr SDL_Rect MENU{12, 25, 240, 66};

// A path has two more points than its corners. The menu spans x 12..251 and y 25..90, and entry
// corners lie 3 pixels inside it: y 28 from above, x 248 from the right, x 15 from left of it, and
// (248, 87) from below right.
TEST(GlidePath, EntersThePopupOfItsTargetAtItsNearestPoint) {
    const struct {
        const char* what;
        Point start;
        Point target;
        std::vector<Point> corners;
    } cases[] = {
        {"target outside the popup: straight", {37, 12}, {300, 150}, {}},
        {"start inside the popup: straight", {40, 40}, {132, 80}, {}},
        {"start on the popup's edge pixel: straight", {12, 25}, {132, 80}, {}},
        {"from the title above: straight down into the popup", {37, 12}, {132, 36}, {{37, 28}}},
        {"from above beside the popup: down first, then across", {300, 5}, {132, 36}, {{300, 28}, {248, 28}}},
        {"from the bar's left corner: down, then a step right", {2, 2}, {132, 36}, {{2, 28}, {15, 28}}},
        {"from the right at the height of a row: across", {400, 58}, {132, 58}, {{248, 58}}},
        {"from below and to the right: towards the nearest corner", {400, 200}, {132, 36}, {{248, 87}}},
        {"the entry is the target: no corner", {132, 10}, {132, 28}, {}},
    };
    for (const auto& c : cases) {
        const GuiGlidePath path = GuiGlidePath::intoPopup(c.start, c.target, MENU);
        const std::vector<Point>& points = path.points();
        // Stops at a size mismatch so the index loop below never reads past the points.
        ASSERT_EQ(points.size(), c.corners.size() + 2) << c.what;
        EXPECT_EQ(points.front().x, c.start.x) << c.what;
        EXPECT_EQ(points.front().y, c.start.y) << c.what;
        for (size_t i = 0; i < c.corners.size(); ++i) {
            EXPECT_EQ(points[i + 1].x, c.corners[i].x) << c.what << ", corner " << i;
            EXPECT_EQ(points[i + 1].y, c.corners[i].y) << c.what << ", corner " << i;
        }
        EXPECT_EQ(points.back().x, c.target.x) << c.what;
        EXPECT_EQ(points.back().y, c.target.y) << c.what;
    }
}

// Whatever the start above the bar's menu, no point of the way lies in the bar beside the
// open title: there, hovering another title would open its menu.
TEST(GlidePath, FromTheOpenTitleTheWayNeverCrossesTheNeighbouringTitle) {
    // The title to the right spans x 62..121 of the bar. Starts cover the open title's span and
    // the bar's height in steps of 7 and 6; each path is sampled at 513 evenly spaced fractions,
    // each rounded to the nearest pixel.
    const SDL_Rect neighbour{62, 0, 60, 25};
    for (double x = 12; x < 62; x += 7) {
        for (double y = 0; y < 25; y += 6) {
            for (const Point target : {Point{132, 36}, Point{250, 36}, Point{13, 90}}) {
                const GuiGlidePath path = GuiGlidePath::intoPopup({x, y}, target, MENU);
                for (double f = 0; f <= 1; f += 1.0 / 512) {
                    const Point p = path.at(f);
                    const SDL_Point pixel{static_cast<int>(std::lround(p.x)),
                                          static_cast<int>(std::lround(p.y))};
                    ASSERT_FALSE(SDL_PointInRect(&pixel, &neighbour))
                        << "from " << x << "," << y << " at " << p.x << "," << p.y;
                }
            }
        }
    }
}

// at takes a fraction of the length, clamped to 0..1: 0.125 of 64 is 8 pixels, half of the drop,
// giving (36, 20); 0.5 is 32 pixels, the full 16 down and 16 across, giving (52, 28).
TEST(GlidePath, APointAlongTheWayIsMeasuredByItsLength) {
    // Down 16 pixels, then across 48: 64 in all.
    const GuiGlidePath path = GuiGlidePath::intoPopup({36, 12}, {84, 28}, SDL_Rect{0, 25, 100, 50});
    ASSERT_EQ(path.points().size(), 3u);
    EXPECT_DOUBLE_EQ(path.length(), 16 + 48);
    const struct {
        double fraction;
        Point expected;
    } cases[] = {
        {-1, {36, 12}}, {0, {36, 12}}, {0.125, {36, 20}}, {0.5, {52, 28}}, {1, {84, 28}}, {2, {84, 28}},
    };
    for (const auto& c : cases) {
        const Point p = path.at(c.fraction);
        EXPECT_NEAR(p.x, c.expected.x, 1e-9) << c.fraction;
        EXPECT_NEAR(p.y, c.expected.y, 1e-9) << c.fraction;
    }
    // shift moves the copy's points by (100, -10): the end (84, 28) lands on (184, 18), and the
    // length is unchanged.
    GuiGlidePath moved = path;
    moved.shift(100, -10);
    EXPECT_EQ(moved.at(1).x, 184);
    EXPECT_EQ(moved.at(1).y, 18);
    EXPECT_DOUBLE_EQ(moved.length(), path.length());

    const GuiGlidePath still({5, 5}, {5, 5});
    EXPECT_EQ(still.length(), 0);
    EXPECT_EQ(still.at(0.5).x, 5) << "a way without length stays at its target";
}

// Three pixels inside a 3 by 3 rect is its middle, (11, 31), which here equals the target, so only
// the drop corner (0, 31) stays. A rect of size zero gives a straight path of two points.
TEST(GlidePath, ATinyPopupIsEnteredAtItsMiddleAnEmptyOneNotAtAll) {
    const GuiGlidePath tiny = GuiGlidePath::intoPopup({0, 0}, {11, 31}, SDL_Rect{10, 30, 3, 3});
    ASSERT_EQ(tiny.points().size(), 3u);
    EXPECT_EQ(tiny.points()[1].x, 0);
    EXPECT_EQ(tiny.points()[1].y, 31);
    const GuiGlidePath empty = GuiGlidePath::intoPopup({0, 0}, {10, 30}, SDL_Rect{10, 30, 0, 0});
    EXPECT_EQ(empty.points().size(), 2u);
}

}  // namespace
