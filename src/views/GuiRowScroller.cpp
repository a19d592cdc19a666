#include "views/GuiRowScroller.h"

#include <algorithm>

#include "engine/GuiDraw.h"

GuiRowScroller::GuiRowScroller() {
    relayout();
}

void GuiRowScroller::layout(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth) {
    mGeometry = GuiRowGeometry::compute(area, rowHeight, rowCount, contentWidth, mGeometry.scrollX,
                                        mGeometry.scrollY);
    relayout();
}

void GuiRowScroller::scrollTo(int x, int y) {
    mGeometry.scrollX = x;
    mGeometry.scrollY = y;
    layout(mGeometry.area, mGeometry.rowHeight, mGeometry.rowCount, mGeometry.contentWidth);
}

void GuiRowScroller::relayout() {
    const GuiRowGeometry& g = mGeometry;
    mVScroll.visible = g.vertical;
    mHScroll.visible = g.horizontal;
    if (!g.vertical) {
        mVScroll.endDrag();
    }
    if (!g.horizontal) {
        mHScroll.endDrag();
    }
    const SDL_Rect v = g.verticalTrack();
    const SDL_Rect h = g.horizontalTrack();
    mVScroll.layout(v.x, v.y, v.w, v.h, g.contentHeight(), g.clientH, g.scrollY, -1);
    mHScroll.layout(h.x, h.y, h.w, h.h, g.contentWidth, g.clientW, g.scrollX, -1);
}

bool GuiRowScroller::press(int x, int y) {
    const GuiRowGeometry& g = mGeometry;
    if (mVScroll.visible && mVScroll.hitTestThumb(x, y)) {
        mVScroll.beginDrag(y);
    } else if (mVScroll.visible && mVScroll.hitTestTrack(x, y)) {
        const int page = std::max(1, mVScroll.trackRect().h - g.rowHeight);
        scrollTo(g.scrollX, mVScroll.pageClick(y, g.scrollY, page));
    } else if (mHScroll.visible && mHScroll.hitTestThumb(x, y)) {
        mHScroll.beginDrag(x);
    } else if (mHScroll.visible && mHScroll.hitTestTrack(x, y)) {
        const int page = std::max(1, mHScroll.trackRect().w - 40);
        scrollTo(mHScroll.pageClick(x, g.scrollX, page), g.scrollY);
    } else {
        return false;
    }
    return true;
}

bool GuiRowScroller::drag(int x, int y) {
    const GuiRowGeometry& g = mGeometry;
    if (mVScroll.isDragging()) {
        scrollTo(g.scrollX, mVScroll.dragTo(y, g.contentHeight(), mVScroll.trackRect().h, -1));
    } else if (mHScroll.isDragging()) {
        scrollTo(mHScroll.dragTo(x, g.contentWidth, mHScroll.trackRect().w, -1), g.scrollY);
    } else {
        return false;
    }
    return true;
}

void GuiRowScroller::release() {
    mVScroll.endDrag();
    mHScroll.endDrag();
}

void GuiRowScroller::wheel(int dx, int dy, bool shift) {
    int x = mGeometry.scrollX;
    int y = mGeometry.scrollY;
    if (dy != 0) {
        y -= dy * mGeometry.rowHeight;
    }
    if (dx != 0 || shift) {
        x -= (dx != 0 ? dx : dy) * WHEEL_STEP_X;
    }
    scrollTo(x, y);
}

void GuiRowScroller::render(SDL_Renderer* renderer) const {
    if (mVScroll.visible) {
        mVScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mHScroll.visible) {
        mHScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mVScroll.visible && mHScroll.visible) {
        GuiFillRect(renderer, GUI_COLOR_SCROLL_TRACK, mGeometry.corner());
    }
}
