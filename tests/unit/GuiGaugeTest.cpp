/*
 * Checks a gauge control inside the window fixture: the text it gives for its value and
 * percentage, where the percentage is drawn, and which pixels its bar fills in each orientation.
 * Every gauge is added to the fixture's root at 20, 20, so the pixel offsets in the cases are
 * measured from that corner.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "TestSupport.h"
#include "controls/GuiGauge.h"

using namespace testing_support;

namespace {

// Fill colour of the bars built here; against white and the black border, a sampled pixel tells
// filled, unfilled and border apart.
constexpr SDL_Color GAUGE_GREEN{80, 180, 80, 255};
constexpr SDL_Color BORDER{0, 0, 0, 255};

class GaugeTest : public WindowTest {
protected:
    // Builds a gauge whose first colour, white, shows where the bar is unfilled, with this green
    // fill and a black border, and hides its text so the bar tests see only those colours.
    GuiGauge* addGauge(int w, int h, GuiGaugeOrientation o) {
        auto* g = root->addChild(new GuiGauge(nullptr, 1001, X, Y, w, h, SDL_Color{255, 255, 255, 255},
                                              GAUGE_GREEN, BORDER, GuiDefaultFont, o));
        g->setShowText(false);
        return g;
    }
    static constexpr int X = 20, Y = 20;
};

TEST_F(GaugeTest, PercentTextAndValueText) {
    GuiGauge* g = addGauge(280, 24, GUI_GAUGE_HORIZONTAL);
    const struct {
        const char* set;
        const char* value;
        const char* percent;
    } cases[] = {{"42", "42", "42%"},
                 {"42.6", "42.6", "43%"},
                 {"0", "0", "0%"},
                 {"100", "100", "100%"},
                 {"99.5", "99.5", "100%"}};
    // Each value set as text reads back unchanged, while the percent text is rounded to a whole
    // number: 42.6 gives 43% and 99.5 gives 100%.
    for (const auto& c : cases) {
        ASSERT_TRUE(g->setValueText(c.set));
        std::string out;
        ASSERT_TRUE(g->getValueText(out));
        EXPECT_EQ(out, c.value);
        EXPECT_EQ(g->percentText(), c.percent);
    }
    // With the range widened to 0..200, value 50 is a quarter of the span, so 25%.
    g->setRange(0, 200);
    g->setValue(50);
    EXPECT_EQ(g->percentText(), "25%");
}

// Bounding box of the dark pixels inside the control's border; w is 0 when there are none.
SDL_Rect inkInside(SDL_Renderer* r, int x0, int y0, int w, int h) {
    // Minimums start past the far edges and maximums at -1, so maxX stays negative when no pixel
    // is dark; the loops leave out the outermost row and column on each side, where the border
    // lies.
    int minX = x0 + w, maxX = -1, minY = y0 + h, maxY = -1;
    for (int y = y0 + 1; y < y0 + h - 1; ++y) {
        for (int x = x0 + 1; x < x0 + w - 1; ++x) {
            if (readPixel(r, x, y).r < 100) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    // Both extremes are inclusive, hence the +1: dark columns 150 to 159 give w 10.
    return maxX < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The text's centre must lie within 2 pixels of x + 140, half of 280, and within 3 of y + 12, half
// of 24.
TEST_F(GaugeTest, PercentageIsCentredInTheWholeControl) {
    // White fill so that only the text and the border are dark.
    auto* g = root->addChild(new GuiGauge(nullptr, 1001, X, Y, 280, 24, SDL_Color{255, 255, 255, 255},
                                          SDL_Color{255, 255, 255, 255}, BORDER, GuiDefaultFont,
                                          GUI_GAUGE_HORIZONTAL));
    g->setValue(42);
    drawFrame();
    const SDL_Rect ink = inkInside(aw->renderer, X, Y, 280, 24);
    ASSERT_GT(ink.w, 0) << "42% is drawn";
    EXPECT_NEAR(ink.x + ink.w / 2, X + 140, 2);
    EXPECT_NEAR(ink.y + ink.h / 2, Y + 12, 3);
    g->setShowText(false);
    drawFrame();
    EXPECT_EQ(inkInside(aw->renderer, X, Y, 280, 24).w, 0) << "no text when hidden";
}

// Besides the rows, the vertical cases check that column 0 is border and column 38, the last
// inside a 40-wide gauge, is filled; horizontally, 100% fills up to column 100 and column 101 is
// the right border.
TEST_F(GaugeTest, BarPixels) {
    const struct {
        GuiGaugeOrientation orientation;
        int w, h;
        double percent;
        int dx, dy;
        SDL_Color want;
    } cases[] = {
        // Vertical, height 102 at 50 %: 50 rows filled from the bottom inside the border.
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 5, 51, GAUGE_GREEN},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 5, 100, GAUGE_GREEN},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 5, 50, {255, 255, 255, 255}},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 5, 101, BORDER},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 0, 60, BORDER},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 1, 60, GAUGE_GREEN},
        {GUI_GAUGE_VERTICAL, 40, 102, 50, 38, 60, GAUGE_GREEN},
        // Horizontal, width 102 at 50 %: columns x+1 .. x+50.
        {GUI_GAUGE_HORIZONTAL, 102, 24, 50, 1, 10, GAUGE_GREEN},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 50, 50, 10, GAUGE_GREEN},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 50, 51, 10, {255, 255, 255, 255}},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 50, 50, 0, BORDER},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 0, 1, 10, {255, 255, 255, 255}},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 100, 100, 22, GAUGE_GREEN},
        {GUI_GAUGE_HORIZONTAL, 102, 24, 100, 101, 22, BORDER},
    };
    for (const auto& c : cases) {
        GuiGauge* g = addGauge(c.w, c.h, c.orientation);
        g->setProgress(c.percent);
        const SDL_Color got = pixelAt(X + c.dx, Y + c.dy);
        EXPECT_TRUE(sameColor(got, c.want))
            << "orientation " << c.orientation << " at " << c.percent << "% (" << c.dx << ", " << c.dy
            << ") got " << int(got.r) << "," << int(got.g);
        // The gauge leaves root's child list before delete, so each case draws a single gauge and
        // later frames never reach a deleted one.
        root->mChildren.pop_back();
        delete g;
    }
}

}  // namespace
