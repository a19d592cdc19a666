#include "engine/GuiWindow.h"

#include <algorithm>

#include "engine/AppWindow.h"
#include "engine/GuiCachePlaces.h"
#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiFrameDamage.h"
#include "engine/GuiTextPainter.h"
#include "engine/IDemoRunner.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

// A frame: update, then drawing with the render cache and only where something changed;
// the tooltip drawn last.

void GuiWindow::update(Uint32 now) {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]) {
            mChildren[i]->update(now);
        }
    }
    updateTooltip(now);
}

void GuiWindow::decideRenderCache(SDL_Renderer* renderer) {
    if (mRenderCacheDecided) {
        return;
    }
    mRenderCacheDecided = true;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        mRenderCacheEnabled = false;
    } else {
        // SDL's software renderer clips scaled copies and slanted lines by computing them
        // anew for the clipped part, which can come out a pixel apart; the others rasterise
        // the whole and keep what falls inside.
        mClipIsScissor = true;
    }
}

static SDL_Texture* createTargetTexture(SDL_Renderer* renderer, int w, int h, SDL_BlendMode blend) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, blend);
    }
    return t;
}

// A clear ignores viewport and clip rectangle; it paints what a fill of the viewport would
// only when the viewport is the whole target and nothing clips.
static bool viewportIsWholeTarget(SDL_Renderer* renderer) {
    if (SDL_RenderIsClipEnabled(renderer)) {
        return false;
    }
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    float scaleX = 1;
    float scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    int outW = 0;
    int outH = 0;
    if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) {
        return false;
    }
    return viewport.x == 0 && viewport.y == 0 && viewport.w * scaleX == outW && viewport.h * scaleY == outH;
}

// Which children are drawn through the cache canvas this frame: those that want a cache and
// lie wholly inside the window, but not one that overlaps another below it (they would draw
// over each other's place; an open popup is drawn directly). A child that is not forgets its
// place there, for another may draw on that part of the canvas meanwhile; in a frame without
// caches nothing draws there.
void GuiWindow::markCacheable(bool cacheActive) {
    const size_t n = mChildren.size();
    mCacheable.assign(n, false);
    if (!cacheActive) {
        return;
    }
    const SDL_Rect window{0, 0, mWidth, mHeight};
    std::vector<SDL_Rect> places;
    for (size_t i = 0; i < n; ++i) {
        const SDL_Rect r = mChildren[i]->rect();
        SDL_Rect inside{};
        if (!mChildren[i]->wantsRenderCache() || !SDL_IntersectRect(&r, &window, &inside) ||
            !SDL_RectEquals(&inside, &r) ||
            std::any_of(places.begin(), places.end(),
                        [&r](const SDL_Rect& p) { return SDL_HasIntersection(&p, &r); })) {
            mChildren[i]->mCachedAt = SDL_Rect{};
            continue;
        }
        places.push_back(r);
        mCacheable[i] = true;
    }
}

// Gives every cached child its place on the canvas, and the canvas the size those places
// need; a child whose place is new, or on a new canvas, draws its cache afresh.
void GuiWindow::arrangeCaches(SDL_Renderer* renderer) {
    std::vector<GuiObject*> children;
    std::vector<GuiCachePlaces::Child> cached;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mCacheable[i]) {
            children.push_back(mChildren[i]);
            cached.push_back(GuiCachePlaces::Child{mChildren[i], mChildren[i]->rect()});
        }
    }
    std::vector<bool> moved;
    mCachePlaces->arrange(cached, mWidth, mHeight, moved);
    const int w = mCachePlaces->canvasWidth();
    const int h = mCachePlaces->canvasHeight();
    int oldW = 0;
    int oldH = 0;
    if (mCacheCanvas) {
        SDL_QueryTexture(mCacheCanvas, nullptr, nullptr, &oldW, &oldH);
    }
    if (oldW != w || oldH != h) {
        EnqueueTextureForDestruction(renderer, mCacheCanvas);
        ZK_INFO("[resize-diag] mCacheCanvas neu: %dx%d -> %dx%d", oldW, oldH, w, h);
        mCacheCanvas = w > 0 && h > 0 ? createTargetTexture(renderer, w, h, SDL_BLENDMODE_BLEND) : nullptr;
        moved.assign(cached.size(), true);
    }
    if (!mCacheCanvas) {
        mCacheable.assign(mChildren.size(), false);
    }
    // A canvas made anew (or not made) counts as every place moved.
    for (size_t i = 0; i < children.size(); ++i) {
        if (moved[i]) {
            children[i]->mCachedAt = SDL_Rect{};
        }
    }
}

SDL_Rect GuiWindow::cachePlaceOf(const GuiObject* child) const {
    return mCacheCanvas ? mCachePlaces->placeOf(child) : SDL_Rect{};
}

static bool listed(const std::vector<GuiObject*>& list, const GuiObject* child) {
    return std::find(list.begin(), list.end(), child) != list.end();
}

// Every dirty cache is redrawn before the window's own target is touched, all in one visit
// to the canvas: each switch of render target makes the rasteriser finish the work queued
// for the old target, so a switch in the middle of the window's drawing would split it into
// several passes over its pixels.
void GuiWindow::refreshDirtyCaches(SDL_Renderer* renderer) {
    mRedrawnCaches.clear();
    mDrawnDirectly.clear();
    std::vector<GuiObject*> invalidated;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* child = mChildren[i];
        if (!mCacheable[i]) {
            continue;
        }
        const SDL_Rect r = child->rect();
        if (child->mCacheDirty) {
            invalidated.push_back(child);
            if (child->isOpaque() && listed(mInvalidatedLastFrame, child)) {
                // Its place on the canvas is out of date until it rests.
                mDrawnDirectly.push_back(child);
                child->mCacheDirty = false;
                child->mCachedAt = SDL_Rect{};
                continue;
            }
        } else if (SDL_RectEquals(&child->mCachedAt, &r)) {
            continue;
        }
        if (zentak_debug_filter & ZK_LEVEL_INFO) {
            int lw = 0, lh = 0, ow = 0, oh = 0;
            SDL_RenderGetLogicalSize(renderer, &lw, &lh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            ZK_INFO("[resize-diag] redraw %s rect=%d,%d %dx%d logicalSize=%dx%d rendererOutput=%dx%d",
                    child->className(), r.x, r.y, r.w, r.h, lw, lh, ow, oh);
        }
        if (mRedrawnCaches.empty()) {
            SDL_SetRenderTarget(renderer, mCacheCanvas);
        }
        // The child draws at its place in the window; the viewport moves that onto its place
        // on the canvas. Drawn on a clear ground, as the window will blend it; the clip keeps
        // it in its place.
        const SDL_Rect place = mCachePlaces->placeOf(child);
        const SDL_Rect view{place.x - r.x, place.y - r.y, r.x + r.w, r.y + r.h};
        SDL_RenderSetViewport(renderer, &view);
        SDL_RenderSetClipRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        child->render(renderer);
        child->mCachedAt = r;
        child->mCacheDirty = false;
        mRedrawnCaches.push_back(child);
    }
    if (!mRedrawnCaches.empty()) {
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    mInvalidatedLastFrame = std::move(invalidated);
}

// Drawn as its cache would show it: nothing outside its rectangle, and the draw blend mode
// left as a redraw of its cache leaves it.
void GuiWindow::drawDirectly(SDL_Renderer* renderer, GuiObject* child) {
    SDL_Rect clip = child->rect();
    SDL_Rect outer{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) {
        SDL_RenderGetClipRect(renderer, &outer);
        if (!SDL_IntersectRect(&outer, &clip, &clip)) {
            return;
        }
    }
    SDL_RenderSetClipRect(renderer, &clip);
    child->render(renderer);
    SDL_RenderSetClipRect(renderer, clipped ? &outer : nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
}

// A child through its cache, or directly when it has none this frame; dimmed when disabled.
void GuiWindow::drawChild(SDL_Renderer* renderer, size_t index) {
    GuiObject* child = mChildren[index];
    if (!mCacheable[index]) {
        child->render(renderer);
    } else if (listed(mDrawnDirectly, child)) {
        drawDirectly(renderer, child);
    } else {
        const SDL_Rect r = child->rect();
        const SDL_Rect place = mCachePlaces->placeOf(child);
        SDL_RenderCopy(renderer, mCacheCanvas, &place, &r);
        if (listed(mRedrawnCaches, child)) {
            // Children drawn after a redrawn cache find the draw blend mode its redraw left.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
    }
    if (!child->isEnabled()) {
        GuiDrawDisabledWash(renderer, child->rect());
    }
}

void GuiWindow::drawWhole(SDL_Renderer* renderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, mColor.a);
    if (viewportIsWholeTarget(renderer)) {
        // The same pixels, but a clear costs the GL rasteriser next to nothing, where a
        // filled rectangle is shaded pixel by pixel.
        SDL_RenderClear(renderer);
    } else {
        SDL_RenderFillRect(renderer, nullptr);
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (size_t i = 0; i < mChildren.size(); ++i) {
        drawChild(renderer, i);
    }
    renderFocusMark(renderer);
    renderTooltip(renderer);
}

// The last child that is opaque and covers all of the area, or the number of children.
size_t GuiWindow::coveringChild(const SDL_Rect& area) const {
    for (size_t i = mChildren.size(); i-- > 0;) {
        const SDL_Rect r = mChildren[i]->rect();
        SDL_Rect covered{};
        if (mChildren[i]->isOpaque() && SDL_IntersectRect(&r, &area, &covered) &&
            SDL_RectEquals(&covered, &area)) {
            return i;
        }
    }
    return mChildren.size();
}

// Each rectangle as the whole frame would draw it there: background, every child that
// reaches into it in order, the tooltip; the clip keeps the rest of the picture as it was.
// Where an opaque child covers the whole rectangle, drawing starts with it.
void GuiWindow::drawRects(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects) {
    for (const SDL_Rect& area : rects) {
        SDL_RenderSetClipRect(renderer, &area);
        size_t first = coveringChild(area);
        if (first == mChildren.size()) {
            first = 0;
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, mColor.r, mColor.g, mColor.b, mColor.a);
            SDL_RenderFillRect(renderer, &area);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (size_t i = first; i < mChildren.size(); ++i) {
            const SDL_Rect r = GuiFrameDamage::drawnArea(mChildren[i]);
            if (SDL_HasIntersection(&r, &area)) {
                drawChild(renderer, i);
            }
        }
        renderFocusMark(renderer);
        renderTooltip(renderer);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Collects what changed since the last frame; false when the frame must be drawn whole.
bool GuiWindow::collectDamage(SDL_Renderer* renderer, bool onlyChanges, const std::vector<SDL_Rect>& overlay,
                              std::vector<SDL_Rect>& rects) {
    mDamage->begin(mWidth, mHeight, mColor);
    std::vector<bool> drawnAlways(mChildren.size());
    std::vector<bool> exact(mChildren.size());
    std::vector<SDL_Rect> changedParts;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* child = mChildren[i];
        if (mCacheable[i]) {
            drawnAlways[i] = listed(mRedrawnCaches, child) || listed(mDrawnDirectly, child);
            // A copy of its cache at its own size gives under a clip exactly its pixels.
            exact[i] = !listed(mDrawnDirectly, child);
            // Drawn directly (changed frame after frame, as while typing), only the part
            // that changed is drawn, when the child can tell it.
            if (listed(mDrawnDirectly, child) && child->invalidatedParts(changedParts)) {
                drawnAlways[i] = false;
                exact[i] = true;
            }
        } else if (onlyChanges && (child->repaintsOnInvalidate() ||
                                   (child->wantsRenderCache() && SDL_RectEmpty(&child->mCachedAt)))) {
            // Drawn this frame if it changed (only the part that changed, when it can tell),
            // as is a child that wants a cache but has no place on the canvas; a cache that is
            // only resting (after a resize) keeps its mark for the frame that uses it again.
            drawnAlways[i] = child->mCacheDirty;
            exact[i] = child->drawsExactlyUnderClip();
            if (child->mCacheDirty && child->invalidatedParts(changedParts)) {
                drawnAlways[i] = false;
                exact[i] = true;
            }
            child->mCacheDirty = false;
        } else {
            SDL_Rect changed{};
            exact[i] = child->prepareChanges(renderer, changed);
            drawnAlways[i] = !exact[i];
            if (exact[i]) {
                changedParts.push_back(changed);
            }
        }
    }
    if (mClipIsScissor) {
        exact.assign(mChildren.size(), true);
    }
    mDamage->addChildren(mChildren, drawnAlways, exact);
    for (const SDL_Rect& r : changedParts) {
        mDamage->add(r);
    }
    SDL_Rect box{};
    const bool shown = tooltipBox(box);
    mDamage->addTooltip(shown, box, mTooltipTarget, shown ? mTooltipTarget->mTooltipText : std::string());
    // The overlay's old place is drawn again to take it away, its new place so that it is
    // painted over this frame's pixels, not blended over its own last picture.
    for (const SDL_Rect& r : mOverlayRects) {
        mDamage->add(r);
    }
    for (const SDL_Rect& r : overlay) {
        mDamage->add(r);
    }
    return mDamage->take(rects);
}

void GuiWindow::render(SDL_Renderer* renderer) {
    GuiEngine::windowRenderBegins();
    mDamage->probeBeforeDraw(renderer);
    decideRenderCache(renderer);
    const bool cacheActive = mRenderCacheEnabled && mResizeCooldownFrames < 1;
    if (mResizeCooldownFrames > 0) {
        --mResizeCooldownFrames;
    }
    markCacheable(cacheActive);
    if (cacheActive) {
        arrangeCaches(renderer);
        refreshDirtyCaches(renderer);
    }

    // The runner's overlay is painted over the picture; where, it says itself.
    IDemoRunner* runner = mEngine ? mEngine->demoRunner() : nullptr;
    std::vector<SDL_Rect> overlay;
    const bool overlayKnown = !runner || !runner->running() || runner->overlayRects(mAppWindow, overlay);
    std::vector<SDL_Rect> rects;
    const bool onlyChanges = drawsOnlyChanges() && mEngine && mEngine->drawOnlyChanges();
    const bool changed = collectDamage(renderer, onlyChanges, overlay, rects) && onlyChanges;
    if (GuiFrameDamage::verifying() && onlyChanges) {
        if (changed && mDamage->verifyStart(renderer)) {
            drawRects(renderer, rects);
            mDamage->verifyPartial(renderer);
        }
        drawWhole(renderer);
        mDamage->verifyWhole(renderer, mChildren);
    } else if (changed && overlayKnown && mOverlayKnown && mDamage->picturesKept()) {
        drawRects(renderer, rects);
    } else {
        drawWhole(renderer);
    }
    mOverlayRects = std::move(overlay);
    mOverlayKnown = overlayKnown;
    if (runner) {
        runner->drawOverlay(mAppWindow, renderer);
    }
    mDamage->probeAfterDraw(renderer);
}

void GuiWindow::resize(SDL_Renderer* renderer, int w, int h) {
    const int oldW = mWidth;
    const int oldH = mHeight;
    mWidth = w;
    mHeight = h;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        mChildren[i]->followWindowSize(renderer, oldW, oldH, w, h);
    }
    layout();
    // Caches are not rebuilt in every step of an interactive resize.
    mResizeCooldownFrames = 15;
}

// ---------------------------------------------------------------------------------------
// Tooltips

void GuiWindow::updateTooltipState(Uint32 now) {
    GuiObject* candidate = nullptr;
    if (mPopupStack.empty() && !mInputGrab && !mMouseCapture && mLastHover) {
        candidate = mLastHover->tooltipTarget();
    }
    if (candidate != mTooltipTarget) {
        mTooltipTarget = candidate;
        mHoverStartTicks = now;
        mTooltipVisible = false;
    }
    if (!mTooltipTarget || mTooltipTarget->mTooltipText.empty()) {
        mTooltipVisible = false;
        return;
    }
    if (now - mHoverStartTicks >= kTooltipDelayMs) {
        mTooltipVisible = true;
    } else {
        requestFrameAt(mHoverStartTicks + kTooltipDelayMs);
    }
}

void GuiWindow::updateTooltip(Uint32 now) {
    const bool wasVisible = mTooltipVisible;
    updateTooltipState(now);
    if (wasVisible != mTooltipVisible) {
        requestFrame();
    }
}

// Where the tooltip shows, if it shows: the text's size plus padding at the mouse, kept
// inside the window.
bool GuiWindow::tooltipBox(SDL_Rect& box) const {
    if (!mTooltipVisible || !mTooltipTarget || mTooltipTarget->mTooltipText.empty() || !GuiDefaultFont) {
        return false;
    }
    int tw = 0;
    int th = 0;
    if (!GuiTextPainter::measure(GuiDefaultFont, mTooltipTarget->mTooltipText, tw, th)) {
        return false;
    }
    box = SDL_Rect{mTooltipMouseX + 14, mTooltipMouseY + 18, tw + 12, th + 6};
    box.x = std::max(0, std::min(box.x, mWidth - box.w));
    box.y = std::max(0, std::min(box.y, mHeight - box.h));
    return true;
}

void GuiWindow::renderTooltip(SDL_Renderer* renderer) {
    SDL_Rect box{};
    if (!tooltipBox(box)) {
        return;
    }
    const std::string& text = mTooltipTarget->mTooltipText;
    int textureW = 0;
    int textureH = 0;
    // Nothing at all is drawn when the text cannot be measured or rendered.
    if (!GuiTextPainter::texture(renderer, GuiDefaultFont, text, GUI_COLOR_BLACK, textureW, textureH)) {
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiFillRect(renderer, GUI_COLOR_TOOLTIP, box);
    GuiDrawRect(renderer, GUI_COLOR_BLACK, box);
    GuiTextPainter::draw(renderer, GuiDefaultFont, text, GUI_COLOR_BLACK, box.x + 6, box.y + 3);
}
