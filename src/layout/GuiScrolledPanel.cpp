#include "layout/GuiScrolledPanel.h"

#include <algorithm>
#include <climits>

#include "engine/GuiDraw.h"
#include "layout/GuiSizer.h"

GuiScrolledPanel::GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height,
                                   SDL_Color color)
    : GuiContainer(parent, id, x, y, width, height, color), mVirtualWidth(width), mVirtualHeight(height) {}

namespace {

// Wheel amounts come from outside (screenplays too), so the product is taken wide and
// clamped; scrollTo clamps it further to the virtual area.
int wheelTarget(int pos, Sint32 amount) {
    const long long target =
        static_cast<long long>(pos) - static_cast<long long>(amount) * GuiScrolledPanel::WHEEL_STEP;
    return static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX));
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Layout and scrolling

void GuiScrolledPanel::layout() {
    if (mSizer) {
        mSizer->getMinSize(mVirtualWidth, mVirtualHeight);
    }
    updateScrollbars();
    if (mSizer) {
        const SDL_Point origin = contentOrigin();
        mSizer->layout(origin.x, origin.y, std::max(mVirtualWidth, viewportWidth()),
                       std::max(mVirtualHeight, viewportHeight()));
    }
    invalidate();
}

void GuiScrolledPanel::setVirtualSize(int w, int h) {
    mVirtualWidth = std::max(0, w);
    mVirtualHeight = std::max(0, h);
    layout();
}

// Two passes: a bar that is needed takes room from the other direction, which may then
// need its bar as well.
void GuiScrolledPanel::updateScrollbars() {
    bool needV = mHeight < mVirtualHeight;
    bool needH = mWidth < mVirtualWidth;
    const bool firstV = needV;
    needV = (needH ? mHeight - SCROLLBAR_THICKNESS : mHeight) < mVirtualHeight;
    needH = (firstV ? mWidth - SCROLLBAR_THICKNESS : mWidth) < mVirtualWidth;
    mVScroll.visible = needV;
    mHScroll.visible = needH;
    if (!needV) {
        mVScroll.endDrag();
    }
    if (!needH) {
        mHScroll.endDrag();
    }
    clampAndApplyScroll(mScrollX, mScrollY);
}

void GuiScrolledPanel::scrollTo(int x, int y) {
    clampAndApplyScroll(x, y);
}

void GuiScrolledPanel::clampAndApplyScroll(int x, int y) {
    const int viewW = viewportWidth();
    const int viewH = viewportHeight();
    const int newX = std::clamp(x, 0, std::max(0, mVirtualWidth - viewW));
    const int newY = std::clamp(y, 0, std::max(0, mVirtualHeight - viewH));
    if (newX != mScrollX || newY != mScrollY) {
        const int dx = newX - mScrollX;
        const int dy = newY - mScrollY;
        mScrollX = newX;
        mScrollY = newY;
        moveChildren(-dx, -dy);
        invalidate();
    }
    if (mVScroll.visible) {
        mVScroll.layout(mX + viewW, mY, SCROLLBAR_THICKNESS, viewH, mVirtualHeight, viewH, mScrollY, -1);
    }
    if (mHScroll.visible) {
        mHScroll.layout(mX, mY + viewH, viewW, SCROLLBAR_THICKNESS, mVirtualWidth, viewW, mScrollX, -1);
    }
}

// ---------------------------------------------------------------------------------------
// Lookup

bool GuiScrolledPanel::inViewport(int x, int y) const {
    return x >= mX && x < mX + viewportWidth() && y >= mY && y < mY + viewportHeight();
}

GuiObject* GuiScrolledPanel::childAt(int x, int y) const {
    return inViewport(x, y) ? GuiContainer::childAt(x, y) : nullptr;
}

// A child that scrolls by itself takes the wheel; over any other child the panel scrolls.
GuiObject* GuiScrolledPanel::wheelTargetAt(int x, int y) {
    if (GuiObject* target = GuiContainer::wheelTargetAt(x, y)) {
        return target;
    }
    return this;
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiScrolledPanel::render(SDL_Renderer* renderer) {
    GuiClipScope panelClip(renderer, rect());
    GuiFillRect(renderer, mColor, rect());
    {
        GuiClipScope viewClip(renderer, SDL_Rect{mX, mY, viewportWidth(), viewportHeight()});
        renderChildren(renderer, viewClip.clip());
    }
    if (mVScroll.visible) {
        mVScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mHScroll.visible) {
        mHScroll.render(renderer, GUI_COLOR_SCROLL_TRACK, GUI_COLOR_SCROLL_THUMB);
    }
    if (mVScroll.visible && mHScroll.visible) {
        GuiFillRect(
            renderer, GUI_COLOR_SCROLL_TRACK,
            SDL_Rect{mX + viewportWidth(), mY + viewportHeight(), SCROLLBAR_THICKNESS, SCROLLBAR_THICKNESS});
    }
}

// ---------------------------------------------------------------------------------------
// Events

bool GuiScrolledPanel::pressOnBars(int px, int py) {
    if (mVScroll.visible && mVScroll.hitTestThumb(px, py)) {
        mVScroll.beginDrag(py);
    } else if (mVScroll.visible && mVScroll.hitTestTrack(px, py)) {
        scrollTo(mScrollX, mVScroll.pageClick(py, mScrollY, std::max(1, viewportHeight())));
    } else if (mHScroll.visible && mHScroll.hitTestThumb(px, py)) {
        mHScroll.beginDrag(px);
    } else if (mHScroll.visible && mHScroll.hitTestTrack(px, py)) {
        scrollTo(mHScroll.pageClick(px, mScrollX, std::max(1, viewportWidth())), mScrollY);
    } else {
        return false;
    }
    return true;
}

bool GuiScrolledPanel::dragBars(int px, int py) {
    if (mVScroll.isDragging()) {
        scrollTo(mScrollX, mVScroll.dragTo(py, mVirtualHeight, viewportHeight(), -1));
    } else if (mHScroll.isDragging()) {
        scrollTo(mHScroll.dragTo(px, mVirtualWidth, viewportWidth(), -1), mScrollY);
    } else {
        return false;
    }
    return true;
}

void GuiScrolledPanel::handleEvent(GuiEvent& ge) {
    if (ge.type != GE_RawSDL || !ge.raw) {
        return;
    }
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
        case SDL_MOUSEWHEEL:
            if (e.wheel.y != 0) {
                scrollTo(mScrollX, wheelTarget(mScrollY, e.wheel.y));
            }
            if (e.wheel.x != 0) {
                scrollTo(wheelTarget(mScrollX, e.wheel.x), mScrollY);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (!pressOnBars(e.button.x, e.button.y)) {
                GuiContainer::handleEvent(ge);
            }
            break;
        case SDL_MOUSEMOTION:
            if (!dragBars(e.motion.x, e.motion.y)) {
                GuiContainer::handleEvent(ge);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            mVScroll.endDrag();
            mHScroll.endDrag();
            GuiContainer::handleEvent(ge);
            break;
        default:
            GuiContainer::handleEvent(ge);
            break;
    }
}
