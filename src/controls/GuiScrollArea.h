#pragma once

#include <SDL.h>

#include <optional>

#include "controls/GuiScrollBar.h"
#include "engine/GuiDraw.h"

/// The two scroll bars of a scrolling control and what the mouse does with them, written once
/// for every control that scrolls: which bars a content needs, thumb drags, pages on the
/// tracks, the wheel's arithmetic and the drawing of bars and corner. The control derives from
/// it, keeps its scroll offsets, lays the bars out where its look wants them and applies (and
/// clamps) the positions these calls answer. Points are window coordinates, in pixels.
class GuiScrollArea {
public:
    /// Which bars a content needs.
    struct Bars {
        bool vertical = false;    ///< the content is taller than the room left for it
        bool horizontal = false;  ///< the content is wider than the room left for it
    };

    /// The bars a content of contentW x contentH needs in a width x height area whose bars are
    /// thickness pixels across: a needed bar takes room from the other direction, which may
    /// then need its bar as well.
    static Bars barsNeeded(int width, int height, int contentW, int contentH, int thickness);

    /// The offset after notches wheel notches of step pixels each (positive notches scroll
    /// towards the start). Taken wide and clamped to int, so that any amount is safe; the
    /// control clamps it further to its range.
    static int wheelTarget(int pos, int notches, int step);

    /// The offsets after a wheel turn of dx, dy notches: dy scrolls by step.y, dx sideways by
    /// step.x; with shiftSideways a vertical turn also scrolls sideways (Shift held).
    static SDL_Point wheelTarget(SDL_Point scroll, int dx, int dy, SDL_Point step, bool shiftSideways);

    /// The vertical bar (a control lays it out and reads it).
    GuiScrollBar mVScroll;
    /// The horizontal bar.
    GuiScrollBar mHScroll;

protected:
    /// Two hidden bars whose thumbs are never shorter than minThumb pixels.
    explicit GuiScrollArea(int minThumb = GuiScrollBar::DEFAULT_MIN_THUMB);

    /// Shows or hides the bars; a bar that is hidden ends its drag.
    void showBars(Bars bars);
    /// A press at a window point, from scroll: on a visible thumb it starts the drag and
    /// answers scroll; on a visible track it answers the position one page (page.y down or
    /// up, page.x sideways) further, not clamped. Nothing when the point is on no visible bar.
    std::optional<SDL_Point> pressOnBars(int x, int y, SDL_Point scroll, SDL_Point page);
    /// The pointer moved to a window point: while a thumb is dragged, the position it shows
    /// (against the content of the bar's last layout), from scroll. Nothing when no drag runs.
    std::optional<SDL_Point> dragBars(int x, int y, SDL_Point scroll) const;
    /// The button was released: ends any drag.
    void endBarDrags();
    /// A thumb is being dragged.
    bool isDraggingBar() const { return mVScroll.isDragging() || mHScroll.isDragging(); }
    /// Draws the visible bars and, when both show, the square between them in the track colour.
    void renderBars(SDL_Renderer* renderer, SDL_Color track = GUI_COLOR_SCROLL_TRACK,
                    SDL_Color thumb = GUI_COLOR_SCROLL_THUMB) const;
};
