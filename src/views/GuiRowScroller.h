#pragma once

#include <SDL.h>

#include "controls/GuiScrollBar.h"
#include "views/GuiRowGeometry.h"

// The scroll bars of a row view and what the mouse does with them: thumb drags, pages on the
// tracks and the wheel. It keeps the offsets and the geometry (GuiRowGeometry); its owner
// tells it the content, draws the rows and invalidates when a call reports a change.
class GuiRowScroller {
public:
    static constexpr int WHEEL_STEP_X = 40;  // pixels per notch sideways

    GuiRowScroller();

    // Lays the bars out for this content, keeping the offsets as far as they still fit.
    void layout(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth);
    const GuiRowGeometry& geometry() const { return mGeometry; }
    // Both offsets at once, clamped.
    void scrollTo(int x, int y);

    // A press at a window point: on a thumb it starts a drag, on a track it pages (by the
    // client height less one row, or the client width less 40 pixels). False when the
    // point is on no visible bar.
    bool press(int x, int y);
    // The pointer moved: a dragged thumb follows it. False when no drag runs.
    bool drag(int x, int y);
    void release();
    bool isDragging() const { return mVScroll.isDragging() || mHScroll.isDragging(); }
    // dy notches scroll by rows, dx notches sideways; with shift a vertical turn also scrolls
    // sideways.
    void wheel(int dx, int dy, bool shift);

    // The visible bars and, when both show, the square between them.
    void render(SDL_Renderer* renderer) const;
    SDL_Rect verticalThumb() const { return mVScroll.thumbRect(); }
    SDL_Rect horizontalThumb() const { return mHScroll.thumbRect(); }

private:
    void relayout();

    GuiRowGeometry mGeometry;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, GuiScrollBar::DEFAULT_MIN_THUMB};
};
