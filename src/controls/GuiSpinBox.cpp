/*
 * Spin box control. updateLayout splits the control into a number area and a column of "+" over
 * "-" buttons, and ensureLayout redoes this whenever the control's rectangle has changed. A press
 * on a button steps once and records the time. applyRepeat, called from update and from every raw
 * event, keeps stepping while the button is held and asks the host for a frame at the next due
 * time.
 */
#include "controls/GuiSpinBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"

namespace {

// This is the fill of a button while it is held down.
constexpr SDL_Color PRESSED{180, 180, 180, 255};

}  // namespace

GuiSpinBox::GuiSpinBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                       SDL_Color border, SDL_Color text, TTF_Font* font, double minValue, double maxValue,
                       double value, double step)
    : GuiNumericControl(parent, id, x, y, width, height, background, minValue, maxValue, value),
      mBackgroundColor(background),
      mBorderColor(border),
      mTextColor(text),
      mFont(font) {
    // An invalid step is refused, which leaves the default of 1.
    setStep(step);
    updateLayout();
}

void GuiSpinBox::setStep(double step) {
    if (step > 0 && std::isfinite(step)) {
        mStep = step;
        // The control repaints because the number's format depends on whether the step is whole.
        invalidate();
    }
}

void GuiSpinBox::setColors(SDL_Color background, SDL_Color border, SDL_Color text) {
    mBackgroundColor = background;
    mBorderColor = border;
    mTextColor = text;
    invalidate();
}

void GuiSpinBox::setFont(TTF_Font* font) {
    mFont = font;
    invalidate();
}

void GuiSpinBox::updateLayout() {
    const int x = mX;
    const int y = mY;
    const int w = mWidth;
    const int h = mHeight;
    // Example: width 60 gives a 20-pixel column, width 30 gives 10 (raised to 16), and width 90 or
    // more is capped at 24.
    mButtonWidth = std::max(16, std::min(24, w / 3));
    const int bw = mButtonWidth;
    mUpRect = SDL_Rect{x + w - bw, y, bw, h / 2};
    // The "-" button takes h - h / 2, so an odd height gives it the spare pixel and the two
    // buttons together cover the full height.
    mDownRect = SDL_Rect{x + w - bw, y + h / 2, bw, h - h / 2};
    // The number area is inset 4 pixels at each side and 2 at top and bottom, and ends left of the
    // buttons.
    mTextRect = SDL_Rect{x + 4, y + 2, w - bw - 8, h - 4};
    mLayoutFor = rect();
    invalidate();
}

void GuiSpinBox::ensureLayout() {
    const SDL_Rect now = rect();
    if (now.x != mLayoutFor.x || now.y != mLayoutFor.y || now.w != mLayoutFor.w || now.h != mLayoutFor.h) {
        updateLayout();
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiSpinBox::render(SDL_Renderer* r) {
    // The rectangles are brought up to date before they are drawn.
    ensureLayout();
    const int x = mX;
    const int y = mY;
    const int w = mWidth;
    const int h = mHeight;
    GuiFillRect(r, mBackgroundColor, rect());
    GuiFillRect(r, mUpPressed ? PRESSED : mBackgroundColor, mUpRect);
    GuiFillRect(r, mDownPressed ? PRESSED : mBackgroundColor, mDownRect);
    GuiDrawRect(r, mBorderColor, rect());
    // The divider lies one pixel left of the buttons' column, inside the border's top and bottom
    // rows.
    const int divider = (x + w - 1) - mButtonWidth;
    SDL_RenderDrawLine(r, divider, y + 1, divider, y + h - 2);
    const int below = mUpRect.y + mUpRect.h;
    SDL_RenderDrawLine(r, mUpRect.x + 1, below, mUpRect.x + mUpRect.w - 2, below);
    if (mFont) {
        drawTexts(r);
    }
}

std::string GuiSpinBox::displayText() const {
    char text[64];
    // Example: step 1 and value 3 give "3"; step 0.5 and value 2.5 give "2.50".
    std::snprintf(text, sizeof text, std::floor(mStep) == mStep ? "%.0f" : "%.2f", mValue);
    return text;
}

void GuiSpinBox::drawTexts(SDL_Renderer* r) {
    const std::string text = displayText();
    int tw = 0;
    int th = 0;
    if (GuiTextPainter::measure(mFont, text, tw, th)) {
        // The number is right-aligned; one wider than its area starts at the area's left edge
        // instead.
        const int tx = std::max(mTextRect.x, mTextRect.x + mTextRect.w - tw);
        GuiTextPainter::draw(r, mFont, text, mTextColor, tx, mTextRect.y + (mTextRect.h - th) / 2);
    }
    const struct {
        const char* sign;
        const SDL_Rect& area;
    } signs[] = {{"+", mUpRect}, {"-", mDownRect}};
    for (const auto& s : signs) {
        if (GuiTextPainter::measure(mFont, s.sign, tw, th)) {
            // One pixel above the centre looks centred for these glyphs.
            GuiTextPainter::draw(r, mFont, s.sign, mTextColor, s.area.x + (s.area.w - tw) / 2,
                                 s.area.y + (s.area.h - th) / 2 - 1);
        }
    }
}

// ---------------------------------------------------------------------------------------
// Input

void GuiSpinBox::reportIfChanged(double before) {
    if (mValue != before && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_SPINBOX_CHANGED, mId, -1, this);
    }
}

// At a range end the value stays, and nothing is reported.
void GuiSpinBox::stepBy(int direction) {
    const double before = mValue;
    setValue(mValue + direction * mStep);
    reportIfChanged(before);
}

void GuiSpinBox::applyRepeat(Uint32 now) {
    if (!mUpPressed && !mDownPressed) {
        return;
    }
    // Unsigned differences stay correct across a wrap of the tick counter. Example: a press at
    // 1000, with delay 400 and interval 60, waits until 1400, steps, then steps again at 1460.
    if (now - mPressStartTicks < mRepeatDelay || now - mLastRepeatTicks < mRepeatInterval) {
        // When no step is due yet, a frame is requested at the time GuiClock::later picks from the
        // two due times.
        requestFrameAt(GuiClock::later(mPressStartTicks + mRepeatDelay, mLastRepeatTicks + mRepeatInterval));
        return;
    }
    stepBy(mUpPressed ? 1 : -1);
    mLastRepeatTicks = now;
    requestFrameAt(now + mRepeatInterval);
}

void GuiSpinBox::press(int mx, int my) {
    // Both flags are cleared first, so a press outside both buttons holds neither one and starts
    // no repeat.
    mUpPressed = false;
    mDownPressed = false;
    const SDL_Point point{mx, my};
    if (SDL_PointInRect(&point, &mUpRect)) {
        mUpPressed = true;
        stepBy(1);
    } else if (SDL_PointInRect(&point, &mDownRect)) {
        mDownPressed = true;
        stepBy(-1);
    }
    if (mUpPressed || mDownPressed) {
        mPressStartTicks = GuiClock::now();
        // The last repeat starts at the press time, so the first repeat is timed from the press.
        mLastRepeatTicks = mPressStartTicks;
    }
    invalidate();
}

void GuiSpinBox::handleEvent(GuiEvent& ge) {
    if (ge.type == GE_RawSDL && ge.raw) {
        // The button rectangles must match the current position before onMouseDown hit-tests them.
        ensureLayout();
        // A held button also repeats while events arrive between frames.
        applyRepeat(GuiClock::now());
    }
    GuiObject::handleEvent(ge);
}

void GuiSpinBox::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    // The right and bottom edges count as inside. A press in the number area reaches press but
    // holds no button.
    if (mX <= e.x && e.x <= mX + mWidth && mY <= e.y && e.y <= mY + mHeight) {
        press(e.x, e.y);
    }
}

void GuiSpinBox::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    // Any release ends the press, wherever the pointer is.
    mUpPressed = false;
    mDownPressed = false;
    invalidate();
}

void GuiSpinBox::update(Uint32 now) {
    applyRepeat(now);
}

// ---------------------------------------------------------------------------------------
// Value text

void GuiSpinBox::onValueTextSet(double before) {
    reportIfChanged(before);
}
