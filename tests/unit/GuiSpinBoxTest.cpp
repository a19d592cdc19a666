/*
 * Tests GuiSpinBox through the window fixture: the rectangles of its text area and two buttons,
 * the shown and value texts, stepping with the buttons and stopping at the limits, the repeat of a
 * held button, and its drawing read back as pixels. Each box is 24 high at (50, 40) with a range
 * of 0 to max. Presses at x + 55 hit the buttons at the right end, y + 3 the upper one and y + 20
 * the lower one. Times that matter are set through clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "TestSupport.h"
#include "controls/GuiSpinBox.h"

using namespace testing_support;

namespace {

class SpinBoxTest : public WindowTest {
protected:
    // Adds a box with id 3001, height 24 and minimum 0.
    GuiSpinBox* addSpin(int w, double value, double step, double max = 100) {
        return root->addChild(new GuiSpinBox(nullptr, 3001, X, Y, w, 24, WHITE, BLACK, BLACK, GuiDefaultFont,
                                             0, max, value, step));
    }
    void pressUp() { send(mouseDown(windowId(), X + 55, Y + 3)); }
    void pressDown() { send(mouseDown(windowId(), X + 55, Y + 20)); }
    // The release is always sent over the up button; it still ends a press of the down button, as
    // ButtonsStepAndStopAtTheEnds checks.
    void release() { send(mouseUp(windowId(), X + 55, Y + 3)); }
    static constexpr int X = 50, Y = 40;
    // Sets the time the spin box sees, also for events between frames.
    ManualClock clock;
};

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST_F(SpinBoxTest, LayoutWidths) {
    const struct {
        int w, button;
    } cases[] = {{60, 20}, {90, 24}, {200, 24}, {40, 16}, {30, 16}, {72, 24}, {69, 23}};
    for (const auto& c : cases) {
        GuiSpinBox* s = addSpin(c.w, 0, 1);
        EXPECT_EQ(s->mButtonWidth, c.button) << c.w;
        EXPECT_TRUE(sameRect(s->mUpRect, SDL_Rect{X + c.w - c.button, Y, c.button, 12})) << c.w;
        EXPECT_TRUE(sameRect(s->mDownRect, SDL_Rect{X + c.w - c.button, Y + 12, c.button, 12})) << c.w;
        // The text area keeps 4 on the left, 2 at the top and bottom, and 4 before the buttons;
        // for 60 that is 60 - 20 - 8 = 32 wide.
        EXPECT_TRUE(sameRect(s->mTextRect, SDL_Rect{X + 4, Y + 2, c.w - c.button - 8, 20})) << c.w;
        root->mChildren.pop_back();
        delete s;
    }
    // An odd height gives the extra row to the lower button.
    auto* odd =
        root->addChild(new GuiSpinBox(nullptr, 0, 0, 0, 60, 25, WHITE, BLACK, BLACK, nullptr, 0, 1, 0, 1));
    EXPECT_EQ(odd->mUpRect.h, 12);
    EXPECT_EQ(odd->mDownRect.h, 13);
}

TEST_F(SpinBoxTest, DisplayAndValueTexts) {
    const struct {
        double value, step;
        const char* shown;
        const char* valueText;
    } cases[] = {{2.5, 0.5, "2.50", "2.5"},
                 {3, 1, "3", "3"},
                 {42, 1, "42", "42"},
                 {1.25, 0.25, "1.25", "1.25"},
                 {7, 2, "7", "7"}};
    // A fractional step shows two decimals (2.5 as "2.50") while the value text drops trailing
    // zeros; whole steps show none.
    for (const auto& c : cases) {
        GuiSpinBox* s = addSpin(60, c.value, c.step);
        EXPECT_EQ(s->displayText(), c.shown);
        std::string out;
        ASSERT_TRUE(s->getValueText(out));
        EXPECT_EQ(out, c.valueText);
    }
    GuiSpinBox* s = addSpin(60, 1, 0);
    EXPECT_EQ(s->getStep(), 1) << "a step <= 0 becomes 1";
    // Neither a negative nor an infinite step is taken: the step stays 1.
    s->setStep(-2);
    s->setStep(std::numeric_limits<double>::infinity());
    EXPECT_EQ(s->getStep(), 1);
}

TEST_F(SpinBoxTest, ButtonsStepAndStopAtTheEnds) {
    // Starts one step below the maximum 43.
    GuiSpinBox* s = addSpin(60, 42, 1, 43);
    pressUp();
    release();
    EXPECT_EQ(s->getValue(), 43);
    pressUp();
    release();
    EXPECT_EQ(s->getValue(), 43) << "no wrap at the maximum";
    pressDown();
    EXPECT_TRUE(s->mDownPressed);
    release();
    EXPECT_FALSE(s->mDownPressed);
    EXPECT_EQ(s->getValue(), 42);
    // x + 10 lies in the text area.
    send(mouseDown(windowId(), X + 10, Y + 10));
    release();
    EXPECT_EQ(s->getValue(), 42) << "the number itself is no button";
    // The two steps that changed the value were reported; the one at the maximum was not.
    ASSERT_EQ(engine->commands.size(), 2u);
    for (const GuiCommandPayload& c : engine->commands) {
        EXPECT_EQ(c.cmd_id, GUI_CMD_SPINBOX_CHANGED);
        EXPECT_EQ(c.source, s);
        EXPECT_EQ(c.param, -1);
    }
}

TEST_F(SpinBoxTest, HeldButtonRepeatsPerFrameAndStops) {
    GuiSpinBox* s = addSpin(60, 0, 1, 6);
    clock.set(1000);
    pressUp();
    // The press at 1000 already stepped to 1. The first repeat comes at 1400, 400 ms later, and
    // the next 60 ms after that. At 1600 only one step is added although 140 ms had passed, so a
    // frame adds at most one step. 6 is the maximum, so later frames change nothing.
    const struct {
        Uint32 at;
        double value;
    } frames[] = {{1016, 1}, {1399, 1}, {1400, 2}, {1416, 2}, {1459, 2}, {1460, 3},
                  {1600, 4}, {1700, 5}, {1800, 6}, {1900, 6}, {2000, 6}};
    for (const auto& f : frames) {
        root->update(f.at);
        EXPECT_EQ(s->getValue(), f.value) << "frame at " << f.at;
    }
    release();
    root->update(3000);
    EXPECT_EQ(s->getValue(), 6);
}

TEST_F(SpinBoxTest, EventsBetweenFramesAlsoRepeat) {
    GuiSpinBox* s = addSpin(60, 10, 1);
    clock.set(1000);
    // The press steps at once, without a frame.
    pressDown();
    EXPECT_EQ(s->getValue(), 9);
    clock.set(1450);
    // 450 ms after the press, an event over the held button repeats without any update call.
    send(mouseMotion(windowId(), X + 55, Y + 20));
    EXPECT_EQ(s->getValue(), 8);
    clock.set(1480);
    // Only 30 ms after that repeat, too soon for another.
    send(mouseMotion(windowId(), X + 55, Y + 21));
    EXPECT_EQ(s->getValue(), 8) << "60 ms apart at least";
}

TEST_F(SpinBoxTest, PressedButtonAndDividersPixels) {
    GuiSpinBox* s = addSpin(60, 42, 1);
    (void)s;
    // 60 x 24, buttons 20 wide from x + 40; vertical divider at x + 39, horizontal one under
    // the up button at row y + 12.
    EXPECT_TRUE(sameColor(pixelAt(X + 39, Y + 5), BLACK));
    EXPECT_TRUE(sameColor(pixelAt(X + 45, Y + 12), BLACK));
    EXPECT_TRUE(sameColor(pixelAt(X + 42, Y + 3), WHITE));
    pressUp();
    // While pressed, the up button is filled with 180 grey; the down button stays white.
    EXPECT_TRUE(sameColor(pixelAt(X + 42, Y + 3), SDL_Color{180, 180, 180, 255}));
    EXPECT_TRUE(sameColor(pixelAt(X + 42, Y + 20), WHITE));
    release();
    EXPECT_TRUE(sameColor(pixelAt(X + 42, Y + 3), WHITE));
}

// Bounding box of the dark pixels in [x0, x1) x [y0, y1); w and h are 0 when there are none.
SDL_Rect inkBox(SDL_Renderer* r, int x0, int y0, int x1, int y1) {
    // The bounds start inverted, so if no pixel is dark, maxX stays below minX.
    int minX = x1, minY = y1, maxX = x0 - 1, maxY = y0 - 1;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Only the red channel decides darkness.
            if (readPixel(r, x, y).r < 100) {
                minX = std::min(minX, x);
                minY = std::min(minY, y);
                maxX = std::max(maxX, x);
                maxY = std::max(maxY, y);
            }
        }
    }
    return maxX < minX ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
}

TEST_F(SpinBoxTest, NumberIsRightAlignedAndSignsSitInTheirButtons) {
    // 60 x 24: text area x + 4 .. x + 36, buttons from x + 40, the up button's rows y .. y + 11.
    GuiSpinBox* s = addSpin(60, 7, 1);
    drawFrame();
    // The scan covers the inside of the outline up to the divider at x + 39. The text area runs
    // from x + 4 to x + 4 + 32 = 36.
    const SDL_Rect one = inkBox(aw->renderer, X + 1, Y + 1, X + 39, Y + 23);
    s->setValue(42);
    drawFrame();
    const SDL_Rect two = inkBox(aw->renderer, X + 1, Y + 1, X + 39, Y + 23);
    ASSERT_GT(one.w, 0);
    ASSERT_GT(two.w, one.w);
    EXPECT_NEAR(one.x + one.w, X + 36, 2) << "right-aligned";
    EXPECT_NEAR(two.x + two.w, X + 36, 2) << "right-aligned";
    EXPECT_NEAR(two.y + two.h / 2, Y + 12, 3) << "centred vertically";
    const SDL_Rect plus = inkBox(aw->renderer, X + 40, Y + 1, X + 59, Y + 12);
    const SDL_Rect minus = inkBox(aw->renderer, X + 40, Y + 13, X + 59, Y + 23);
    ASSERT_GT(plus.w, 0);
    ASSERT_GT(minus.w, 0);
    // The "+" has a vertical stroke and is therefore taller. Both signs are centred on x + 50, the
    // middle of the buttons spanning x + 40 to x + 59.
    EXPECT_GT(plus.h, minus.h) << "\"+\" above, \"-\" below";
    EXPECT_NEAR(plus.x + plus.w / 2, X + 50, 2);
    EXPECT_NEAR(minus.x + minus.w / 2, X + 50, 2);
}

TEST_F(SpinBoxTest, FollowsAMoveWithoutRefresh) {
    GuiSpinBox* s = addSpin(60, 5, 1);
    // mX is changed directly, without refreshLayout; the press at the new place still hits the up
    // button, and mUpRect then lies at the moved position.
    s->mX += 100;
    send(mouseDown(windowId(), s->mX + 55, Y + 3));
    EXPECT_EQ(s->getValue(), 6);
    EXPECT_EQ(s->mUpRect.x, s->mX + 40);
}

}  // namespace
