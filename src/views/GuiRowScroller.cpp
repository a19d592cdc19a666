/*
 * Keeps a row view's scroll offsets in a GuiRowGeometry and turns bar presses, thumb drags and
 * wheel turns into new offsets. Every change goes through scrollTo, which stores the wanted
 * offsets and runs layout with the current area and content, so GuiRowGeometry::compute decides
 * the offsets it keeps. relayout then shows the bars the geometry needs and lays both out from it.
 * press, drag and wheel ask the GuiScrollArea base for a target point and pass it to scrollTo.
 */
#include "views/GuiRowScroller.h"

#include <algorithm>

GuiRowScroller::GuiRowScroller() {
    // Lays the bars out from the default geometry, so they match it before the first layout().
    relayout();
}

void GuiRowScroller::layout(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth) {
    // The old offsets go into compute, so a resize or a content change keeps the scroll position
    // as far as the new geometry allows.
    mGeometry = GuiRowGeometry::compute(area, rowHeight, rowCount, contentWidth, mGeometry.scrollX,
                                        mGeometry.scrollY);
    relayout();
}

void GuiRowScroller::scrollTo(int x, int y) {
    mGeometry.scrollX = x;
    mGeometry.scrollY = y;
    // Running layout again with unchanged area and content turns the raw x and y into offsets the
    // geometry accepts and moves both bars to them.
    layout(mGeometry.area, mGeometry.rowHeight, mGeometry.rowCount, mGeometry.contentWidth);
}

void GuiRowScroller::relayout() {
    const GuiRowGeometry& g = mGeometry;
    showBars(GuiScrollArea::Bars{g.vertical, g.horizontal});
    const SDL_Rect v = g.verticalTrack();
    const SDL_Rect h = g.horizontalTrack();
    mVScroll.layout(v.x, v.y, v.w, v.h, g.contentHeight(), g.clientH, g.scrollY, -1);
    mHScroll.layout(h.x, h.y, h.w, h.h, g.contentWidth, g.clientW, g.scrollX, -1);
}

// A track pages by the client less one row (down) or less 40 pixels (sideways).
bool GuiRowScroller::press(int x, int y) {
    const GuiRowGeometry& g = mGeometry;
    // With a client of 300 by 200 pixels and rows of 20, a track press pages 260 pixels sideways
    // or 180 down; max keeps a step of at least 1 in a tiny client.
    const SDL_Point page{std::max(1, g.clientW - 40), std::max(1, g.clientH - g.rowHeight)};
    const auto to = pressOnBars(x, y, SDL_Point{g.scrollX, g.scrollY}, page);
    // Scrolls only when the target differs, yet a press on a bar still returns true.
    if (to && (to->x != g.scrollX || to->y != g.scrollY)) {
        scrollTo(to->x, to->y);
    }
    return to.has_value();
}

bool GuiRowScroller::drag(int x, int y) {
    const auto to = dragBars(x, y, SDL_Point{mGeometry.scrollX, mGeometry.scrollY});
    if (to) {
        scrollTo(to->x, to->y);
    }
    return to.has_value();
}

void GuiRowScroller::release() {
    endBarDrags();
}

void GuiRowScroller::wheel(int dx, int dy, bool shift) {
    const SDL_Point to = wheelTarget(SDL_Point{mGeometry.scrollX, mGeometry.scrollY}, dx, dy,
                                     SDL_Point{WHEEL_STEP_X, mGeometry.rowHeight}, shift);
    scrollTo(to.x, to.y);
}

void GuiRowScroller::render(SDL_Renderer* renderer) const {
    renderBars(renderer);
}
