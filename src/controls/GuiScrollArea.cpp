/*
 * Routes presses and drags on a vertical and a horizontal GuiScrollBar, decides which bars are
 * needed, and does wheel arithmetic. Each method returns a new scroll position for the caller to
 * apply instead of scrolling anything itself.
 */
#include "controls/GuiScrollArea.h"

#include <algorithm>
#include <climits>

GuiScrollArea::GuiScrollArea(int minThumb)
    : mVScroll(GuiScrollBar::Vertical, minThumb), mHScroll(GuiScrollBar::Horizontal, minThumb) {}

GuiScrollArea::Bars GuiScrollArea::barsNeeded(int width, int height, int contentW, int contentH,
                                              int thickness) {
    Bars bars;
    // Each check adds the other bar's thickness only when the other axis overflows by itself. E.g.
    // area 100 x 80, content 95 x 120, thickness 10: vertical is needed, so horizontal tests 95 >
    // 90 and is needed too.
    bars.vertical = contentH > height - (contentW > width ? thickness : 0);
    bars.horizontal = contentW > width - (contentH > height ? thickness : 0);
    return bars;
}

int GuiScrollArea::wheelTarget(int pos, int notches, int step) {
    // Computed in 64 bits and clamped only to the int range, not to the content. E.g. pos 50, 3
    // notches, step 20 gives -10.
    const long long target = static_cast<long long>(pos) - static_cast<long long>(notches) * step;
    return static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX));
}

SDL_Point GuiScrollArea::wheelTarget(SDL_Point scroll, int dx, int dy, SDL_Point step, bool shiftSideways) {
    SDL_Point to = scroll;
    if (dy != 0) {
        to.y = wheelTarget(scroll.y, dy, step.y);
    }
    // With shiftSideways and no horizontal motion, the vertical notches also drive x.
    if (dx != 0 || shiftSideways) {
        to.x = wheelTarget(scroll.x, dx != 0 ? dx : dy, step.x);
    }
    return to;
}

void GuiScrollArea::showBars(Bars bars) {
    mVScroll.visible = bars.vertical;
    mHScroll.visible = bars.horizontal;
    // A hidden bar ends any drag in progress, so dragBars stops following its axis.
    if (!bars.vertical) {
        mVScroll.endDrag();
    }
    if (!bars.horizontal) {
        mHScroll.endDrag();
    }
}

std::optional<SDL_Point> GuiScrollArea::pressOnBars(int x, int y, SDL_Point scroll, SDL_Point page) {
    // The vertical bar is tested first, thumb before track. A thumb press starts a drag and
    // returns the unchanged position to mark the press as taken, while nullopt means both bars
    // were missed.
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(y);
        return scroll;
    }
    if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        return SDL_Point{scroll.x, mVScroll.pageClick(y, scroll.y, page.y)};
    }
    if (mHScroll.visible && mHScroll.hitTestThumb(x, y)) {
        mHScroll.beginDrag(x);
        return scroll;
    }
    if (mHScroll.visible && mHScroll.hitTestTrack(x, y)) {
        return SDL_Point{mHScroll.pageClick(x, scroll.x, page.x), scroll.y};
    }
    return std::nullopt;
}

std::optional<SDL_Point> GuiScrollArea::dragBars(int x, int y, SDL_Point scroll) const {
    if (mVScroll.isDragging()) {
        return SDL_Point{scroll.x, mVScroll.dragTo(y)};
    }
    if (mHScroll.isDragging()) {
        return SDL_Point{mHScroll.dragTo(x), scroll.y};
    }
    return std::nullopt;
}

void GuiScrollArea::endBarDrags() {
    mVScroll.endDrag();
    mHScroll.endDrag();
}

void GuiScrollArea::renderBars(SDL_Renderer* renderer, SDL_Color track, SDL_Color thumb) const {
    if (mVScroll.visible) {
        mVScroll.render(renderer, track, thumb);
    }
    if (mHScroll.visible) {
        mHScroll.render(renderer, track, thumb);
    }
    if (mVScroll.visible && mHScroll.visible) {
        const SDL_Rect v = mVScroll.trackRect();
        const SDL_Rect h = mHScroll.trackRect();
        // Fills the corner where both bars meet, using the vertical bar's column and the
        // horizontal bar's row.
        GuiFillRect(renderer, track, SDL_Rect{v.x, h.y, v.w, h.h});
    }
}
