/*
 * Base for views of equal-height rows that lays its GuiRowScroller out lazily. Changes to content,
 * font or size only set mLayoutDirty. rows(), the way in to the geometry, lays the scroller out
 * again when that flag is set or the row area moved, so every reader sees current geometry.
 * scroller() calls rows() first, so the mouse handlers act on bars that match the present content,
 * and the handlers invalidate so the view repaints.
 */
#include "views/GuiRowView.h"

#include <algorithm>

GuiRowView::GuiRowView(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                       TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mBgColor(color), mFont(font) {
    // The row height comes from the font before any layout, because rows() passes mLineHeight to
    // the scroller.
    updateRowHeight();
}

void GuiRowView::updateRowHeight() {
    mLineHeight = GuiRowGeometry::textRowHeight(mFont);
}

const GuiRowGeometry& GuiRowView::rows() const {
    const GuiRowGeometry& g = mScroller.geometry();
    const SDL_Rect area = rowArea();
    // Comparing the area also catches a changed position or row area when no call set the flag.
    if (mLayoutDirty || !SDL_RectEquals(&g.area, &area)) {
        mScroller.layout(area, mLineHeight, rowCount(), contentWidth());
        mLayoutDirty = false;
    }
    return mScroller.geometry();
}

GuiRowScroller& GuiRowView::scroller() {
    rows();
    return mScroller;
}

void GuiRowView::refreshLayout() {
    // The font may have changed, so the row height is read again before the forced layout.
    updateRowHeight();
    mLayoutDirty = true;
    rows();
    invalidate();
}

void GuiRowView::resize(SDL_Renderer* renderer, int w, int h) {
    GuiObject::resize(renderer, w, h);
    mLayoutDirty = true;
    invalidate();
}

void GuiRowView::scrollToTop() {
    scroller().scrollTo(rows().scrollX, 0);
    invalidate();
}

void GuiRowView::scrollRowIntoView(int row) {
    const GuiRowGeometry& g = rows();
    // A row outside the range, or an area with no height, leaves the offsets as they are.
    if (row < 0 || row >= g.rowCount || g.clientH <= 0) {
        return;
    }
    scroller().scrollTo(g.scrollX, g.scrollToShow(row));
    invalidate();
}

SDL_Rect GuiRowView::getVScrollThumbRect() const {
    rows();
    return mScroller.verticalThumb();
}

bool GuiRowView::pressOnBars(const SDL_MouseButtonEvent& e) {
    if (!scroller().press(e.x, e.y)) {
        return false;
    }
    invalidate();
    return true;
}

int GuiRowView::pageRows() const {
    // A client 205 pixels high with rows of 20 pages by 10 rows; the inner max avoids a division
    // by zero and the outer one keeps at least one row.
    return std::max(1, rows().clientH / std::max(1, mLineHeight));
}

void GuiRowView::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    if (scroller().drag(e.x, e.y)) {
        invalidate();
    }
}

void GuiRowView::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    // Goes to mScroller directly: ending a drag needs no fresh layout.
    mScroller.release();
}

void GuiRowView::onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) {
    // Shift is read from the keyboard state when the event is handled, not from the wheel event.
    scroller().wheel(e.x, e.y, (SDL_GetModState() & KMOD_SHIFT) != 0);
    invalidate();
}
