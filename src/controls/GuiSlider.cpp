/*
 * Slider control. render maps the value's fraction to a knob position, and the mouse handlers map
 * the pointer back to a fraction. A press on the slider starts a drag and captures the mouse,
 * motion sets the value while mDragging holds, and release frees the capture and reports to the
 * owner.
 */
#include "controls/GuiSlider.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"

// The background colour is also handed to the base object as its colour.
GuiSlider::GuiSlider(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                     SDL_Color fillColor, SDL_Color knob, double minValue, double maxValue, double value,
                     GuiSliderOrientation orientation)
    : GuiNumericControl(parent, id, x, y, width, height, background, minValue, maxValue, value),
      mBackgroundColor(background),
      mFillColor(fillColor),
      mKnobColor(knob),
      mOrientation(orientation) {}

void GuiSlider::setOrientation(GuiSliderOrientation orientation) {
    mOrientation = orientation;
    invalidate();
}

void GuiSlider::setColors(SDL_Color background, SDL_Color fillColor, SDL_Color knob) {
    mBackgroundColor = background;
    mFillColor = fillColor;
    mKnobColor = knob;
    invalidate();
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiSlider::render(SDL_Renderer* r) {
    const int x = mX;
    const int y = mY;
    const int w = mWidth;
    const int h = mHeight;
    // The knob is square and four pixels shorter than the cross dimension. A control thinner than
    // that draws a zero-sized knob.
    const int k = std::max(0, knobSize());
    GuiFillRect(r, mBackgroundColor, rect());
    // The track is 6 pixels thick through the middle.
    GuiFillRect(r, mFillColor,
                horizontal() ? SDL_Rect{x, y + h / 2 - 3, w, 6} : SDL_Rect{x + w / 2 - 3, y, 6, h});
    const int travel = std::max(0, (horizontal() ? w : h) - 2 - k);
    // Example: a 100 x 20 horizontal slider at fraction 0.5 has knob 16, travel 82 and offset 1 +
    // 41 = 42. The product is truncated, not rounded.
    const int offset = 1 + static_cast<int>(travel * getFraction());
    GuiFillRect(r, mKnobColor,
                horizontal() ? SDL_Rect{x + offset, y + (h - k) / 2, k, k}
                             : SDL_Rect{x + (w - k) / 2, y + offset, k, k});
    GuiDrawRect(r, GUI_COLOR_BLACK, rect());
}

// ---------------------------------------------------------------------------------------
// Input

void GuiSlider::updateValueFromMouse(int mx, int my) {
    const int half = knobSize() / 2;
    // The knob's centre can travel from half a knob inside one end to half a knob inside the other.
    const int length = (horizontal() ? mWidth : mHeight) - 2 * half;
    if (length <= 0) {
        return;
    }
    // Example: width 100 and height 20 give half 8 and length 84. A pointer at mX + 50 gives pos
    // 42 and fraction 0.5. Points past either end give fractions outside 0..1, which are handed to
    // setFraction as they are.
    const int pos = horizontal() ? mx - (mX + half) : my - (mY + half);
    setFraction(static_cast<double>(pos) / length);
}

bool GuiSlider::onSlider(int mx, int my) const {
    // Both edges count, so a point exactly on the right or bottom edge is still on the slider.
    return mX <= mx && mx <= mX + mWidth && mY <= my && my <= mY + mHeight;
}

void GuiSlider::sendChanged() {
    if (mOwner) {
        mOwner->dispatchCommand(GUI_CMD_SLIDER_CHANGED, mId, -1, this);
    }
}

void GuiSlider::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (!onSlider(e.x, e.y)) {
        return;
    }
    mDragging = true;
    mLastMouseX = e.x;
    mLastMouseY = e.y;
    // The value follows the press at once, but nothing is reported until release.
    updateValueFromMouse(e.x, e.y);
    // Keep receiving the drag when the pointer leaves the window.
    SDL_CaptureMouse(SDL_TRUE);
}

void GuiSlider::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (mDragging) {
        mLastMouseX = e.x;
        mLastMouseY = e.y;
        updateValueFromMouse(e.x, e.y);
    }
}

void GuiSlider::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    if (mDragging) {
        mDragging = false;
        SDL_CaptureMouse(SDL_FALSE);
        // This is reported on every release that ends a drag, even when the value ends where it
        // began.
        sendChanged();
    }
}

// ---------------------------------------------------------------------------------------
// Value text

void GuiSlider::onValueTextSet(double) {
    // The report is sent without comparing against before, so a value text that leaves the value
    // unchanged is reported as well.
    sendChanged();
}
