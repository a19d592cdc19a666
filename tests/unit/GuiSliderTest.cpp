/*
 * Tests GuiSlider through the window fixture from TestSupport: mouse events go through root,
 * commands collect in engine, and drawn pixels are read back. Each slider sits at (50, 40) with id
 * 2001 and a range of 0 to 100. The tests trace how a pointer position becomes a value, how a drag
 * yields a single command on release, the value text, and where the knob is drawn.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "controls/GuiSlider.h"

using namespace testing_support;

namespace {

constexpr SDL_Color TRACK_GREY{150, 150, 150, 255};
constexpr SDL_Color KNOB{80, 180, 80, 255};

class SliderTest : public WindowTest {
protected:
    // A slider with WINDOW_GREY background and a value of 25 unless one is given.
    GuiSlider* addSlider(int w, int h, GuiSliderOrientation o, double value = 25) {
        return root->addChild(
            new GuiSlider(nullptr, 2001, X, Y, w, h, WINDOW_GREY, TRACK_GREY, KNOB, 0, 100, value, o));
    }
    static constexpr int X = 50, Y = 40;
};

// A press jumps to the point; half a knob at each end is dead travel.
TEST_F(SliderTest, MouseToValue) {
    // The value is (d - 10) / usable length x 100, clamped. A horizontal dx of 55 gives 45 / 180 =
    // 25, and a vertical dy of 36 gives 26 / 130 = 20. Points in the first or last half knob clamp
    // to 0 or 100, and dy or dx across the axis does not matter.
    const struct {
        GuiSliderOrientation o;
        int w, h;
        int dx, dy;
        double value;
    } cases[] = {
        // 200 x 24: knob 20, half 10, usable length 180.
        {GUI_SLIDER_HORIZONTAL, 200, 24, 10, 5, 0},
        {GUI_SLIDER_HORIZONTAL, 200, 24, 100, 5, 50},
        {GUI_SLIDER_HORIZONTAL, 200, 24, 190, 5, 100},
        {GUI_SLIDER_HORIZONTAL, 200, 24, 199, 5, 100},
        {GUI_SLIDER_HORIZONTAL, 200, 24, 0, 5, 0},
        {GUI_SLIDER_HORIZONTAL, 200, 24, 55, 23, 25},
        // 24 x 150: knob 20, half 10, usable length 130; the minimum is at the top.
        {GUI_SLIDER_VERTICAL, 24, 150, 5, 10, 0},
        {GUI_SLIDER_VERTICAL, 24, 150, 5, 75, 50},
        {GUI_SLIDER_VERTICAL, 24, 150, 5, 140, 100},
        {GUI_SLIDER_VERTICAL, 24, 150, 5, 36, 20},
    };
    for (const auto& c : cases) {
        // Each slider starts at 77, so each expected value comes from the press itself.
        GuiSlider* s = addSlider(c.w, c.h, c.o, 77);
        send(mouseDown(windowId(), X + c.dx, Y + c.dy));
        EXPECT_TRUE(s->mDragging);
        EXPECT_DOUBLE_EQ(s->getValue(), c.value) << c.o << " (" << c.dx << ", " << c.dy << ")";
        send(mouseUp(windowId(), X + c.dx, Y + c.dy));
        // Taking the slider out of root and clearing the focus before deleting it leaves root
        // holding no pointer to it for the next case.
        root->mChildren.pop_back();
        root->mFocused = nullptr;
        delete s;
    }
}

TEST_F(SliderTest, OnlyTheReleaseSendsTheCommand) {
    GuiSlider* s = addSlider(200, 24, GUI_SLIDER_HORIZONTAL);
    // This press sets 50 (90 / 180) and starts the drag.
    send(mouseDown(windowId(), X + 100, Y + 5));
    // Dragging far outside keeps going through the mouse capture and stops at the ends.
    for (int x : {X + 120, X + 400, X - 300, X + 55}) {
        send(mouseMotion(windowId(), x, Y + 200));
    }
    // The value followed every motion, clamping at x + 400 and x - 300, and ended at 45 / 180 =
    // 25, yet no command was sent before the release.
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_DOUBLE_EQ(s->getValue(), 25);
    EXPECT_EQ(s->mLastMouseX, X + 55);
    send(mouseUp(windowId(), X + 55, Y + 200));
    EXPECT_FALSE(s->mDragging);
    ASSERT_EQ(engine->commands.size(), 1u);
    EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_SLIDER_CHANGED);
    EXPECT_EQ(engine->commands[0].source_id, 2001);
    EXPECT_EQ(engine->commands[0].param, -1);
    EXPECT_EQ(engine->commands[0].source, s);
    // Motion without a press moves nothing.
    send(mouseMotion(windowId(), X + 190, Y + 5));
    EXPECT_DOUBLE_EQ(s->getValue(), 25);
    EXPECT_EQ(engine->commands.size(), 1u);
}

TEST_F(SliderTest, ValueTextSendsOneCommand) {
    GuiSlider* s = addSlider(200, 24, GUI_SLIDER_HORIZONTAL);
    // An accepted text sends one command; a rejected text returns false and sends none.
    EXPECT_TRUE(s->setValueText("30"));
    EXPECT_EQ(engine->commands.size(), 1u);
    EXPECT_DOUBLE_EQ(s->getValue(), 30);
    EXPECT_FALSE(s->setValueText("abc"));
    EXPECT_EQ(engine->commands.size(), 1u);
    std::string out;
    ASSERT_TRUE(s->getValueText(out));
    EXPECT_EQ(out, "30");
}

TEST_F(SliderTest, KnobTravelsBetweenTheEnds) {
    // 200 x 24: knob 20 at y + 2, travel 178 from x + 1.
    const struct {
        double value;
        int dx;
        SDL_Color want;
    } cases[] = {
        {0, 1, KNOB},         {0, 20, KNOB},          {0, 21, TRACK_GREY},        {100, 179, KNOB},
        {100, 198, KNOB},     {100, 178, TRACK_GREY}, {100, 199, {0, 0, 0, 255}}, {50, 90, KNOB},
        {50, 89, TRACK_GREY},
    };
    // The knob's left edge is at x + 1 + 178 x value / 100. A value of 0 covers x + 1 to 20, 50
    // covers 90 to 109, and 100 covers 179 to 198. The next column shows the track, and x + 199
    // the outline.
    GuiSlider* s = addSlider(200, 24, GUI_SLIDER_HORIZONTAL);
    for (const auto& c : cases) {
        s->setValue(c.value);
        const SDL_Color got = pixelAt(X + c.dx, Y + 12);
        EXPECT_TRUE(sameColor(got, c.want)) << c.value << " at dx " << c.dx;
    }
    // Row y + 1 lies above both the knob (from y + 2) and the track, and row y is the outline.
    EXPECT_TRUE(sameColor(pixelAt(X + 100, Y + 1), WINDOW_GREY)) << "above the knob and the track";
    EXPECT_TRUE(sameColor(pixelAt(X + 100, Y + 0), SDL_Color{0, 0, 0, 255})) << "outline";
}

}  // namespace
