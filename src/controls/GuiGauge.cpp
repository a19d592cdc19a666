/*
 * Shows a percentage as a filled bar. The value lives in the numeric control's range of 0 to 100,
 * and setProgress stores it as a fraction of that range. render fills the background, draws the
 * border, fills the bar from the left or bottom edge, and can add the centred percent text.
 */
#include "controls/GuiGauge.h"

#include <cmath>
#include <cstdio>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"

GuiGauge::GuiGauge(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
                   SDL_Color fill, SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation)
    : GuiNumericControl(parent, id, x, y, width, height, background, 0, 100, 0),
      mBackgroundColor(background),
      mFillColor(fill),
      mBorderColor(border),
      mOrientation(orientation),
      mFont(font) {}

void GuiGauge::setProgress(double percent) {
    // NaN is ignored, and other inputs are clamped, so 150 becomes 100 and -5 becomes 0. The gauge
    // redraws only when applyFraction returns true.
    if (!std::isnan(percent) && applyFraction(clamp(percent, 0, 100) / 100)) {
        invalidate();
    }
}

double GuiGauge::getProgressPercent() const {
    // An empty range would divide by zero, so it reads as 0 percent.
    if (mMaxValue == mMinValue) {
        return 0;
    }
    return (mValue - mMinValue) / (mMaxValue - mMinValue) * 100;
}

std::string GuiGauge::percentText() const {
    char text[32];
    // "%.0f" rounds, so 99.6 shows as "100%".
    std::snprintf(text, sizeof text, "%.0f%%", getProgressPercent());
    return text;
}

void GuiGauge::setShowText(bool show) {
    mShowText = show;
    invalidate();
}

void GuiGauge::setOrientation(GuiGaugeOrientation orientation) {
    mOrientation = orientation;
    invalidate();
}

void GuiGauge::setColors(SDL_Color background, SDL_Color fill, SDL_Color border) {
    mBackgroundColor = background;
    mFillColor = fill;
    mBorderColor = border;
    invalidate();
}

void GuiGauge::setFont(TTF_Font* font) {
    mFont = font;
    invalidate();
}

SDL_Rect GuiGauge::barRect() const {
    const double f = clamp(getFraction(), 0, 1);
    if (mOrientation == GUI_GAUGE_VERTICAL) {
        // The bar stays inside the one-pixel border. With a height of 52 and f at 0.5, fh is 25,
        // and the bar covers rows y+26 to y+50, just above the bottom border.
        const int fh = static_cast<int>((mHeight - 2) * f);
        return SDL_Rect{mX + 1, mY + mHeight - 1 - fh, mWidth - 2, fh};
    }
    return SDL_Rect{mX + 1, mY + 1, static_cast<int>((mWidth - 2) * f), mHeight - 2};
}

void GuiGauge::render(SDL_Renderer* r) {
    GuiFillRect(r, mBackgroundColor, rect());
    GuiDrawRect(r, mBorderColor, rect());
    const SDL_Rect bar = barRect();
    if (bar.w > 0 && bar.h > 0) {
        GuiFillRect(r, mFillColor, bar);
    }
    if (!mShowText || !mFont) {
        return;
    }
    const std::string text = percentText();
    int tw = 0;
    int th = 0;
    if (GuiTextPainter::measure(mFont, text, tw, th)) {
        GuiTextPainter::draw(r, mFont, text, GUI_COLOR_BLACK, mX + (mWidth - tw) / 2,
                             mY + (mHeight - th) / 2);
    }
}
