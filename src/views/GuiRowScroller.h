#pragma once

#include <SDL.h>

#include "controls/GuiScrollArea.h"
#include "views/GuiRowGeometry.h"

/// The scroll bars of a row view and what the mouse does with them: thumb drags, pages on the
/// tracks and the wheel. It keeps the offsets and the geometry (GuiRowGeometry); its owner
/// tells it the content, draws the rows and invalidates when a call reports a change. Points
/// are in window coordinates, in pixels.
class GuiRowScroller : public GuiScrollArea {
public:
    static constexpr int WHEEL_STEP_X = 40;  ///< Pixels per wheel notch sideways.

    /// An empty view: no rows, no bars, offsets 0, until layout().
    GuiRowScroller();

    /// Lays the bars out for rowCount rows of rowHeight pixels, contentWidth wide, in area,
    /// keeping the offsets as far as they still fit.
    void layout(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth);
    /// The current layout and offsets.
    const GuiRowGeometry& geometry() const { return mGeometry; }
    /// Both offsets at once, clamped.
    void scrollTo(int x, int y);

    /// A press at a window point: on a thumb it starts a drag, on a track it pages (by the
    /// client height less one row, or the client width less 40 pixels). False when the
    /// point is on no visible bar.
    bool press(int x, int y);
    /// The pointer moved: a dragged thumb follows it. False when no drag runs.
    bool drag(int x, int y);
    /// The button was released: ends any drag.
    void release();
    /// A thumb is being dragged.
    bool isDragging() const { return isDraggingBar(); }
    /// dy notches scroll by rows (positive towards the top), dx notches sideways by
    /// WHEEL_STEP_X; with shift a vertical turn also scrolls sideways.
    void wheel(int dx, int dy, bool shift);

    /// Draws the visible bars and, when both show, the square between them.
    void render(SDL_Renderer* renderer) const;
    /// The vertical bar's thumb, meaningful while the bar shows.
    SDL_Rect verticalThumb() const { return mVScroll.thumbRect(); }
    /// The horizontal bar's thumb, meaningful while the bar shows.
    SDL_Rect horizontalThumb() const { return mHScroll.thumbRect(); }

private:
    void relayout();

    GuiRowGeometry mGeometry;
};
