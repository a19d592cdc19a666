/*
 * Scroll bar geometry. layout stores the track and the content, viewport and range it was given,
 * and derives the thumb rectangle from them. Hit tests, beginDrag, dragTo and pageClick all read
 * that last layout, so a bar must be laid out before it is pressed or dragged.
 */
#include "controls/GuiScrollBar.h"

#include <algorithm>
#include <cmath>

#include "engine/GuiDraw.h"

GuiScrollBar::GuiScrollBar(Orientation orientation, int minThumb)
    : mOrientation(orientation), mMinThumb(minThumb) {}

void GuiScrollBar::layout(int trackX, int trackY, int trackW, int trackH, int contentSize, int viewportSize,
                          int scrollPos, int scrollRange) {
    mTrackX = trackX;
    mTrackY = trackY;
    mTrackW = trackW;
    mTrackH = trackH;
    mContentSize = contentSize;
    mViewportSize = viewportSize;
    mScrollRange = scrollRange;
    const int extent = trackExtent();
    const int origin = trackStart();
    // Ratios are single precision on purpose: thumb pixels must not depend on the platform's double rounding.
    const float ratio =
        contentSize < 1 ? 1.0f : static_cast<float>(viewportSize) / static_cast<float>(contentSize);
    const int length = std::max(mMinThumb, static_cast<int>(std::lround(static_cast<float>(extent) * ratio)));
    int range = scrollRange < 0 ? contentSize - viewportSize : scrollRange;
    // A range of at least 1 keeps the division below finite when the content fits the viewport.
    range = std::max(1, range);
    const int travel = std::max(1, extent - length);
    const float t = static_cast<float>(scrollPos) / static_cast<float>(range);
    // Example: a 200-pixel track, content 1000 and viewport 250 give ratio 0.25, thumb 50, range
    // 750 and travel 150. scrollPos 375 gives t 0.5 and a thumb starting 75 pixels in. A thumb as
    // long as the track or longer stays at its origin.
    const int start =
        length < extent ? origin + static_cast<int>(std::lround(static_cast<float>(travel) * t)) : origin;
    if (mOrientation == Vertical) {
        mThumbX = trackX;
        mThumbY = start;
        mThumbW = trackW;
        mThumbH = length;
    } else {
        mThumbX = start;
        mThumbY = trackY;
        mThumbW = length;
        mThumbH = trackH;
    }
}

void GuiScrollBar::render(SDL_Renderer* renderer, SDL_Color trackColor, SDL_Color thumbColor) const {
    GuiFillRect(renderer, trackColor, trackRect());
    GuiFillRect(renderer, thumbColor, thumbRect());
}

bool GuiScrollBar::hitTestThumb(int x, int y) const {
    const SDL_Point p{x, y};
    const SDL_Rect thumb = thumbRect();
    return SDL_PointInRect(&p, &thumb);
}

bool GuiScrollBar::hitTestTrack(int x, int y) const {
    const SDL_Point p{x, y};
    const SDL_Rect track = trackRect();
    return SDL_PointInRect(&p, &track);
}

void GuiScrollBar::beginDrag(int mouseCoord) {
    mDragging = true;
    mDragStartMouse = mouseCoord;
    mDragStartThumb = thumbStart();
}

int GuiScrollBar::dragTo(int mouseCoord, int contentSize, int viewportSize, int scrollRange) const {
    const int origin = trackStart();
    const int extent = trackExtent();
    const int length = thumbLength();
    // The thumb follows the pointer's movement since beginDrag and is kept inside the track. When
    // the thumb is longer than the track, the second clamp wins and pins it at the origin.
    int start = mDragStartThumb + (mouseCoord - mDragStartMouse);
    start = std::min(start, origin + extent - length);
    start = std::max(start, origin);
    int range = scrollRange < 0 ? contentSize - viewportSize : scrollRange;
    range = std::max(0, range);
    const int travel = std::max(1, extent - length);
    const float t = static_cast<float>(start - origin) / static_cast<float>(travel);
    // Example: with travel 150 and range 750, a thumb 75 pixels past the origin gives t 0.5 and
    // position 375. A zero range answers 0 wherever the pointer is.
    return static_cast<int>(std::lround(static_cast<float>(range) * t));
}

int GuiScrollBar::pageClick(int mouseCoord, int currentScroll, int step) const {
    const int start = thumbStart();
    const int length = thumbLength();
    if (mouseCoord < start) {
        return std::max(0, currentScroll - step);
    }
    // The coordinate start + length, one past the thumb, still leaves the position unchanged.
    if (mouseCoord > start + length) {
        return currentScroll + step;
    }
    return currentScroll;
}
