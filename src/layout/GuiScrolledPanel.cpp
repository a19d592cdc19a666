/*
 * Scrolls children within a viewport over a larger virtual area. Layout takes the virtual size
 * from the sizer, decides which bars are needed and places the sizer's items, while
 * clampAndApplyScroll keeps the offset in range and shifts the children by each change. Mouse
 * input outside the viewport is withheld from the children, and wheel, press and drag on the bars
 * become scrollTo calls.
 */
#include "layout/GuiScrolledPanel.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "layout/GuiSizer.h"

GuiScrolledPanel::GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height,
                                   SDL_Color color)
    : GuiContainer(parent, id, x, y, width, height, color), mVirtualWidth(width), mVirtualHeight(height) {}

// ---------------------------------------------------------------------------------------
// Layout and scrolling

void GuiScrolledPanel::layout() {
    if (mSizer) {
        // The sizer's minimum becomes the virtual size, overriding any setVirtualSize, and it must
        // be known before the bars are chosen.
        mSizer->getMinSize(mVirtualWidth, mVirtualHeight);
    }
    updateScrollbars();
    if (mSizer) {
        const SDL_Point origin = contentOrigin();
        // The items are laid out over at least the viewport, so content smaller than the view
        // still fills it.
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
    showBars(barsNeeded(mWidth, mHeight, mVirtualWidth, mVirtualHeight, SCROLLBAR_THICKNESS));
    // The offset is clamped again because new bars or a smaller virtual size can leave it past the
    // new end.
    clampAndApplyScroll(mScrollX, mScrollY);
}

void GuiScrolledPanel::scrollTo(int x, int y) {
    clampAndApplyScroll(x, y);
}

void GuiScrolledPanel::clampAndApplyScroll(int x, int y) {
    const int viewW = viewportWidth();
    const int viewH = viewportHeight();
    // The offset ranges from 0 to the virtual size minus the viewport: 500 pixels of content in a
    // 200 pixel view scroll from 0 to 300, and content smaller than the view does not scroll.
    const int newX = std::clamp(x, 0, std::max(0, mVirtualWidth - viewW));
    const int newY = std::clamp(y, 0, std::max(0, mVirtualHeight - viewH));
    if (newX != mScrollX || newY != mScrollY) {
        const int dx = newX - mScrollX;
        const int dy = newY - mScrollY;
        mScrollX = newX;
        mScrollY = newY;
        // Children move against the scroll: scrolling down by 40 moves them up by 40.
        moveChildren(-dx, -dy);
        invalidate();
    }
    // The bars are placed even when the offset is unchanged, since the viewport may have changed
    // size.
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
    // Points over the bar strips reach no child.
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
        // Children are cut at the viewport; this scope ends before the bars are drawn, because the
        // bars lie outside it.
        GuiClipScope viewClip(renderer, SDL_Rect{mX, mY, viewportWidth(), viewportHeight()});
        renderChildren(renderer, viewClip.clip());
    }
    renderBars(renderer);
}

// ---------------------------------------------------------------------------------------
// Events

void GuiScrolledPanel::handleEvent(GuiEvent& ge) {
    // Only raw SDL events are handled; any other kind is dropped here.
    if (ge.type != GE_RawSDL || !ge.raw) {
        return;
    }
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
        case SDL_MOUSEWHEEL: {
            const SDL_Point to = wheelTarget(SDL_Point{mScrollX, mScrollY}, e.wheel.x, e.wheel.y,
                                             SDL_Point{WHEEL_STEP, WHEEL_STEP}, false);
            scrollTo(to.x, to.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN: {
            // The page step is at least 1 pixel, even for an empty viewport.
            const SDL_Point page{std::max(1, viewportWidth()), std::max(1, viewportHeight())};
            if (const auto to = pressOnBars(e.button.x, e.button.y, SDL_Point{mScrollX, mScrollY}, page)) {
                scrollTo(to->x, to->y);
            } else {
                GuiContainer::handleEvent(ge);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (const auto to = dragBars(e.motion.x, e.motion.y, SDL_Point{mScrollX, mScrollY})) {
                scrollTo(to->x, to->y);
            } else {
                GuiContainer::handleEvent(ge);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            endBarDrags();
            // The release still reaches the children, so the child that took the press gets it and
            // its capture ends.
            GuiContainer::handleEvent(ge);
            break;
        default:
            GuiContainer::handleEvent(ge);
            break;
    }
}
