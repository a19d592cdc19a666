#include "engine/GuiWindow.h"

#include <algorithm>
#include <utility>

#include "core/GuiRouting.h"
#include "core/IEditable.h"
#include "engine/AppWindow.h"
#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiFrameDamage.h"
#include "engine/GuiTextPainter.h"
#include "engine/IDemoRunner.h"
#include "engine/IMenuBar.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

GuiWindow::GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(nullptr, id, x, y, width, height, color),
      mAppWindow(aw),
      mEngine(aw ? aw->gui_engine : nullptr),
      mDamage(std::make_unique<GuiFrameDamage>()) {}

GuiWindow::~GuiWindow() {
    mClosing = true;
    for (GuiObject* child : mChildren) {
        delete child;
    }
    mChildren.clear();
    if (mCacheScratch) {
        retireTexture(mCacheScratch);
    }
    if (SDL_Texture* t = mDamage->releaseTexture()) {
        retireTexture(t);
    }
    delete mSizer;
}

GuiObject* GuiWindow::addChild(GuiObject* child) {
    child->mParent = this;
    child->setOwner(this);
    child->mX += mX;
    child->mY += mY;
    child->refreshLayout();
    mChildren.push_back(child);
    return child;
}

void GuiWindow::setSizer(IGuiLayout* sizer) {
    if (sizer != mSizer) {
        delete mSizer;
        mSizer = sizer;
    }
    layout();
}

SDL_Rect GuiWindow::clientRect() const {
    int top = mY;
    int bottom = mY + mHeight;
    for (const GuiObject* child : mChildren) {
        if (child->windowEdge() == WindowEdge::Top) {
            top = std::max(top, child->mY + child->mHeight);
        } else if (child->windowEdge() == WindowEdge::Bottom) {
            bottom = std::min(bottom, child->mY);
        }
    }
    return SDL_Rect{mX, top, mWidth, std::max(0, bottom - top)};
}

void GuiWindow::layout() {
    if (mSizer) {
        const SDL_Rect area = clientRect();
        mSizer->layout(area.x, area.y, area.w, area.h);
        invalidate();
    }
}

// ---------------------------------------------------------------------------------------
// Routing

static bool isGrabbedType(Uint32 type) {
    return type == SDL_KEYDOWN || type == SDL_KEYUP || type == SDL_TEXTINPUT || type == SDL_TEXTEDITING ||
           type == SDL_MOUSEWHEEL;
}

void GuiWindow::handleEvent(GuiEvent& ge) {
    const SDL_Event& e = *ge.raw;
    if (mInputGrab && isGrabbedType(e.type)) {
        GuiDeliver(mInputGrab, ge);
    } else if (e.type == SDL_KEYDOWN && handleWindowKey(e.key)) {
        // The window's own keys: focus traversal and menu mnemonics.
    } else {
        switch (e.type) {
            case SDL_MOUSEBUTTONDOWN:
                if (mEngine) {
                    mEngine->notePress();
                }
                routeButtonDown(ge);
                break;
            case SDL_MOUSEBUTTONUP:
                routeButtonUp(ge);
                break;
            case SDL_MOUSEMOTION:
                routeMotion(ge);
                break;
            case SDL_MOUSEWHEEL:
                routeWheel(ge);
                break;
            case SDL_WINDOWEVENT:
                routeWindowEvent(ge);
                break;
            default:
                if (mFocused) {
                    GuiDeliver(mFocused, ge);
                }
                break;
        }
    }
    processDestroyQueue();
}

void GuiWindow::routeButtonDown(GuiEvent& ge) {
    const int px = ge.raw->button.x;
    const int py = ge.raw->button.y;
    mTooltipVisible = false;
    mHoverStartTicks = GuiClock::now();
    if (!mPopupStack.empty() && !pointInAnyPopup(px, py)) {
        closeAllPopups(true);
        processDestroyQueue();
    }
    if (mInputGrab) {
        GuiDeliverRelative(mInputGrab, ge, px, py);
        return;
    }
    // The focus mark follows the keyboard: a press hides it until the next Tab.
    showFocusMark(false);
    HitInfo hi;
    // A press on a disabled control, or one inside a container, changes nothing at all.
    const GuiObject* pressed = hitTestLocal(px, py, hi) ? hi.obj->objectAt(px, py) : nullptr;
    if (pressed && pressed->isEnabledInTree()) {
        setFocus(hi.obj);
        mMouseCapture = hi.obj;
        GuiDeliverRelative(hi.obj, ge, px, py);
    }
}

void GuiWindow::routeButtonUp(GuiEvent& ge) {
    const int px = ge.raw->button.x;
    const int py = ge.raw->button.y;
    if (mInputGrab) {
        GuiDeliverRelative(mInputGrab, ge, px, py);
    } else if (mMouseCapture) {
        GuiObject* capture = mMouseCapture;
        GuiDeliverRelative(capture, ge, px, py);
        mMouseCapture = nullptr;
    } else if (mFocused) {
        GuiDeliverRelative(mFocused, ge, px, py);
    }
}

void GuiWindow::leaveHover() {
    GuiMoveHover(mLastHover, nullptr, 0, 0);
}

void GuiWindow::setGrab(GuiObject* popup) {
    mInputGrab = popup;
    mActivePopup = popup;
}

void GuiWindow::routeMotion(GuiEvent& ge) {
    const int px = ge.raw->motion.x;
    const int py = ge.raw->motion.y;
    mTooltipMouseX = px;
    mTooltipMouseY = py;
    if (!mPopupStack.empty()) {
        if (GuiObject* popup = topmostPopupAt(px, py)) {
            setGrab(popup);
        }
    }
    if (mInputGrab) {
        IMenuBar* bar = findMenuBar();
        if (bar && bar->hasOpenMenu()) {
            int index = bar->hitTopIndex(px, py);
            if (index >= 0 && index != bar->activeIndex()) {
                bar->openTopMenuIndex(index);
                return;
            }
        }
        GuiDeliver(mInputGrab, ge);
        return;
    }
    if (mMouseCapture) {
        GuiDeliverRelative(mMouseCapture, ge, px, py);
        return;
    }
    GuiObject* hit = GuiTopmostChildAt(mChildren, px, py);
    GuiMoveHover(mLastHover, hit, px, py);
    if (hit) {
        GuiDeliverRelative(hit, ge, px, py);
    }
}

void GuiWindow::routeWheel(GuiEvent& ge) {
    const int px = ge.raw->wheel.mouseX;
    const int py = ge.raw->wheel.mouseY;
    GuiObject* target = nullptr;
    HitInfo hi;
    if (hitTestLocal(px, py, hi)) {
        // A disabled control takes the wheel from nobody: it stays unused.
        if (!hi.obj->isEnabled()) {
            return;
        }
        target = hi.obj->wheelTargetAt(px, py);
    }
    if (!target) {
        target = mFocused;
    }
    if (target) {
        GuiDeliver(target, ge);
    }
}

void GuiWindow::routeWindowEvent(GuiEvent& ge) {
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        closeAllPopups(true);
        leaveHover();
    }
    // A child may request its own destruction here; the queue runs after the loop.
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiDeliver(mChildren[i], ge);
    }
}

void GuiWindow::setFocus(GuiObject* obj) {
    if (obj == mFocused || (obj && !obj->isEnabledInTree())) {
        return;
    }
    ZK_INFO("Setting focus");
    if (mFocused) {
        mFocused->mHasFocus = false;
        mFocused->loseFocus();
        mFocused->invalidate();
    }
    for (GuiObject* child : mChildren) {
        child->mHasFocus = false;
    }
    mFocused = obj;
    if (obj) {
        obj->mHasFocus = true;
        obj->invalidate();
    }
    if (mEngine) {
        mEngine->getCaretManager().activate(dynamic_cast<IEditable*>(obj));
    }
}

void GuiWindow::cancelMouseCapture() {
    GuiObject* capture = mMouseCapture;
    if (!capture) {
        return;
    }
    mMouseCapture = nullptr;
    SDL_Event release{};
    release.type = SDL_MOUSEBUTTONUP;
    release.button.windowID = mAppWindow ? mAppWindow->id : 0;
    release.button.button = SDL_BUTTON_LEFT;
    release.button.state = SDL_RELEASED;
    release.button.x = -1;
    release.button.y = -1;
    GuiEvent ge;
    ge.raw = &release;
    capture->handleEvent(ge);
}

void GuiWindow::dispatchCommand(int cmd_id, int source_id, gui_param param, GuiObject* source) {
    // A window that is going reports nothing: the program may be ending, and what it would
    // hear about (a field losing its focus as it is deleted) was not done by the user.
    if (!mEngine || mClosing) {
        return;
    }
    if (mEngine->m_modal && mEngine->m_modal != this) {
        return;
    }
    GuiEvent ge;
    ge.window_id = mAppWindow ? mAppWindow->id : 0;
    ge.type = GE_Command;
    ge.cmd.cmd_id = cmd_id;
    ge.cmd.source_id = source_id;
    ge.cmd.param = param;
    ge.cmd.source = source ? source : this;
    if (IDemoRunner* runner = mEngine->demoRunner()) {
        runner->observeCommand(ge);
    }
    mEngine->onEvent(mAppWindow, ge);
}

void GuiWindow::requestFrame() {
    GuiEngine::requestFrame();
}

void GuiWindow::requestFrameAt(Uint32 due) {
    GuiEngine::requestFrameAt(due);
}

void GuiWindow::retireTexture(SDL_Texture* texture) {
    if (mAppWindow) {
        EnqueueTextureForDestruction(mAppWindow->renderer, texture);
    }
}

void GuiWindow::enqueueDestroy(GuiObject* obj) {
    if (std::find(mDestroyQueue.begin(), mDestroyQueue.end(), obj) == mDestroyQueue.end()) {
        mDestroyQueue.push_back(obj);
    }
}

void GuiWindow::processDestroyQueue() {
    // Deleting an object may queue further ones; they are handled in the same call.
    while (!mDestroyQueue.empty()) {
        std::vector<GuiObject*> queue;
        queue.swap(mDestroyQueue);
        for (GuiObject* obj : queue) {
            forgetObject(obj);
            mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), obj), mChildren.end());
            delete obj;
        }
    }
}

void GuiWindow::forgetObject(GuiObject* obj) {
    for (GuiObject** p :
         {&mFocused, &mLastHover, &mMouseCapture, &mInputGrab, &mActivePopup, &mTooltipTarget}) {
        if (*p == obj) {
            *p = nullptr;
        }
    }
    mPopupStack.erase(std::remove(mPopupStack.begin(), mPopupStack.end(), obj), mPopupStack.end());
    if (auto* editor = dynamic_cast<IEditable*>(obj); editor && mEngine) {
        mEngine->getCaretManager().deactivate(editor);
        // A caret saved for a modal dialog must not come back to a deleted editor.
        if (mEngine->m_prevEditable == editor) {
            mEngine->m_prevEditable = nullptr;
        }
    }
}

// True when o is ancestor itself or lies inside it.
static bool isWithin(const GuiObject* o, const GuiObject* ancestor) {
    for (; o; o = o->mParent) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

void GuiWindow::objectDisabled(GuiObject* obj) {
    if (mMouseCapture && (isWithin(mMouseCapture, obj) || isWithin(obj, mMouseCapture))) {
        cancelMouseCapture();
    }
    if (mLastHover && (isWithin(mLastHover, obj) || isWithin(obj, mLastHover))) {
        leaveHover();
    }
    if (mFocused && isWithin(mFocused, obj)) {
        // The focus goes on to the next control Tab would visit outside obj, as if the user
        // had moved it; to none when there is no such control.
        std::vector<GuiObject*> order;
        collectFocusable(order);
        const auto at = std::find(order.begin(), order.end(), mFocused);
        GuiObject* next = nullptr;
        for (size_t k = 1; at != order.end() && k < order.size() && !next; ++k) {
            GuiObject* candidate = order[(static_cast<size_t>(at - order.begin()) + k) % order.size()];
            next = isWithin(candidate, obj) ? nullptr : candidate;
        }
        setFocus(nullptr);
        setFocus(next);
    }
}

// ---------------------------------------------------------------------------------------
// Keyboard focus

void GuiWindow::collectFocusable(std::vector<GuiObject*>& out) {
    for (GuiObject* child : mChildren) {
        if (std::find(mPopupStack.begin(), mPopupStack.end(), child) == mPopupStack.end()) {
            child->collectFocusable(out);
        }
    }
}

// The control Tab (step 1) or Shift+Tab (step -1) goes to from `from`, wrapping around;
// from a control outside the order, the first or the last. Null when none takes the focus.
GuiObject* GuiWindow::focusAfter(GuiObject* from, int step) {
    std::vector<GuiObject*> order;
    collectFocusable(order);
    if (order.empty()) {
        return nullptr;
    }
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), from);
    if (at == order.end()) {
        return step > 0 ? order.front() : order.back();
    }
    const std::ptrdiff_t i = ((at - order.begin()) + step + n) % n;
    return order[static_cast<size_t>(i)];
}

void GuiWindow::showFocusMark(bool shown) {
    if (shown == mFocusMarkShown) {
        return;
    }
    mFocusMarkShown = shown;
    if (mFocused) {
        mFocused->invalidate();
    }
}

// Tab and Shift+Tab move the focus (Ctrl with them where the focused control reads Tab);
// Alt with a letter opens the menu of the menu bar whose title has that mnemonic.
bool GuiWindow::handleWindowKey(const SDL_KeyboardEvent& key) {
    const Uint16 mod = key.keysym.mod;
    if (key.keysym.sym == SDLK_TAB && !(mod & (KMOD_ALT | KMOD_GUI))) {
        if (mFocused && mFocused->usesTabKey() && !(mod & KMOD_CTRL)) {
            return false;
        }
        if (GuiObject* next = focusAfter(mFocused, (mod & KMOD_SHIFT) ? -1 : 1)) {
            setFocus(next);
            showFocusMark(true);
            next->invalidate();
        }
        return true;
    }
    if ((mod & KMOD_ALT) && !(mod & (KMOD_CTRL | KMOD_GUI)) && key.repeat == 0) {
        IMenuBar* bar = findMenuBar();
        return bar && bar->openTopMenuMnemonic(key.keysym.sym);
    }
    return false;
}

// A dotted frame just inside the focused control, where the keyboard put the focus; clipped
// to what its containers show of it.
void GuiWindow::renderFocusMark(SDL_Renderer* renderer) {
    if (!mFocusMarkShown || !mFocused || mFocused == this) {
        return;
    }
    SDL_Rect box = mFocused->rect();
    for (const GuiObject* o = mFocused->mParent; o && o != this; o = o->mParent) {
        const SDL_Rect outer = o->rect();
        if (!SDL_IntersectRect(&box, &outer, &box)) {
            return;
        }
    }
    const SDL_Rect own = mFocused->rect();
    if (!SDL_RectEquals(&box, &own) || box.w < 6 || box.h < 6) {
        return;  // partly hidden or too small for a frame inside it
    }
    GuiDrawFocusMark(renderer, SDL_Rect{box.x + 2, box.y + 2, box.w - 4, box.h - 4});
}

void GuiWindow::move(int x, int y) {
    if (x != -1) {
        mX = x;
    }
    if (y != -1) {
        mY = y;
    }
    for (GuiObject* child : mChildren) {
        child->mX = mX + child->mClientX;
        child->mY = mY + child->mClientY;
    }
}

// ---------------------------------------------------------------------------------------
// Popups

void GuiWindow::openPopup(GuiObject* p) {
    if (!p) {
        return;
    }
    SDL_StopTextInput();
    p->mParent = this;
    if (std::find(mChildren.begin(), mChildren.end(), p) == mChildren.end()) {
        addChild(p);
    }
    mPopupStack.push_back(p);
    setGrab(p);
}

void GuiWindow::closeTopPopup(bool) {
    if (mPopupStack.empty()) {
        return;
    }
    GuiObject* top = mPopupStack.back();
    mPopupStack.pop_back();
    if (top->isPersistentPopup()) {
        mChildren.erase(std::remove(mChildren.begin(), mChildren.end(), top), mChildren.end());
        top->mParent = nullptr;
        if (mLastHover == top) {
            mLastHover = nullptr;
        }
    } else {
        top->requestDestroy();
    }
    setGrab(mPopupStack.empty() ? nullptr : mPopupStack.back());
    // Text input is off only while popups are open, however the last one closes (a combo
    // box closes its drop-down alone): otherwise typing would stay dead afterwards.
    if (mPopupStack.empty()) {
        SDL_StartTextInput();
    }
}

void GuiWindow::closeAllPopups(bool commit) {
    while (!mPopupStack.empty()) {
        closeTopPopup(commit);
    }
    if (commit) {
        if (IMenuBar* bar = findMenuBar()) {
            bar->clearActive();
        }
        SDL_StartTextInput();
    }
}

void GuiWindow::closePopupsAfter(GuiObject* keep) {
    while (!mPopupStack.empty() && mPopupStack.back() != keep) {
        closeTopPopup(false);
    }
}

void GuiWindow::closePopup(bool) {
    if (mActivePopup) {
        mActivePopup->onMouseLeave();
        mActivePopup->requestDestroy();
    }
    mActivePopup = nullptr;
    mInputGrab = nullptr;
}

bool GuiWindow::pointInAnyPopup(int x, int y) const {
    return topmostPopupAt(x, y) != nullptr;
}

GuiObject* GuiWindow::topmostPopupAt(int x, int y) const {
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it) {
        if ((*it)->contains(x, y)) {
            return *it;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------
// Lookup

bool GuiWindow::hitTestLocal(int x, int y, HitInfo& hi) const {
    GuiObject* child = GuiTopmostChildAt(mChildren, x, y);
    if (!child) {
        return false;
    }
    hi.obj = child;
    hi.lx = x - child->mX;
    hi.ly = y - child->mY;
    return true;
}

GuiObject* GuiWindow::objectAt(int x, int y) {
    HitInfo hi;
    if (hitTestLocal(x, y, hi)) {
        return hi.obj->objectAt(x, y);
    }
    return contains(x, y) ? this : nullptr;
}

GuiObject* GuiWindow::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) {
        return self;
    }
    for (GuiObject* child : mChildren) {
        if (GuiObject* found = child->findByName(name)) {
            return found;
        }
    }
    return nullptr;
}

bool GuiWindow::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) {
    for (auto it = mPopupStack.rbegin(); it != mPopupStack.rend(); ++it) {
        if ((*it)->findPart(name, owner, rect)) {
            return true;
        }
    }
    for (GuiObject* child : mChildren) {
        if (child->findPart(name, owner, rect)) {
            return true;
        }
    }
    return false;
}

IMenuBar* GuiWindow::findMenuBar() const {
    for (GuiObject* child : mChildren) {
        if (auto* bar = dynamic_cast<IMenuBar*>(child)) {
            return bar;
        }
    }
    return nullptr;
}

bool GuiWindow::locate(GuiObject* object, GuiLocation& loc) {
    return locate(object, object->rect(), loc);
}

bool GuiWindow::locate(GuiObject* object, const SDL_Rect& rect, GuiLocation& loc) {
    if (!object) {
        return false;
    }
    SDL_Rect visible = rect;
    GuiObject* root = object;
    for (GuiObject* p = object->mParent; p; p = p->mParent) {
        SDL_Rect parentRect = p->rect();
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&visible, &parentRect, &clipped)) {
            return false;
        }
        visible = clipped;
        root = p;
    }
    if (root != this) {
        return false;
    }
    SDL_Point click{visible.x + visible.w / 2, visible.y + visible.h / 2};
    GuiObject* hit = objectAt(click.x, click.y);
    while (hit && hit != object) {
        hit = hit->mParent;
    }
    if (!hit) {
        return false;
    }
    int wx = 0;
    int wy = 0;
    if (mAppWindow && mAppWindow->window) {
        SDL_GetWindowPosition(mAppWindow->window, &wx, &wy);
    }
    loc.window = visible;
    loc.screen = SDL_Rect{visible.x + wx, visible.y + wy, visible.w, visible.h};
    loc.click = click;
    return true;
}

// ---------------------------------------------------------------------------------------
// Frame and drawing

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
    }
}

static SDL_Texture* createTargetTexture(SDL_Renderer* renderer, int w, int h, SDL_BlendMode blend) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) {
        SDL_SetTextureBlendMode(t, blend);
    }
    return t;
}

static bool textureSizeIs(SDL_Texture* t, int w, int h) {
    int tw = 0;
    int th = 0;
    return t && SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h;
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

bool GuiWindow::cacheUsable(SDL_Renderer* renderer, GuiObject* child) {
    if (!textureSizeIs(child->mCacheTexture, child->mWidth, child->mHeight)) {
        EnqueueTextureForDestruction(renderer, child->mCacheTexture);
        child->mCacheTexture =
            createTargetTexture(renderer, child->mWidth, child->mHeight, SDL_BLENDMODE_BLEND);
        child->mCacheDirty = true;
    }
    const bool inside = child->mX >= 0 && child->mY >= 0 && child->mX + child->mWidth <= mWidth &&
                        child->mY + child->mHeight <= mHeight;
    return inside && child->mCacheTexture && mCacheScratch;
}

static bool listed(const std::vector<GuiObject*>& list, const GuiObject* child) {
    return std::find(list.begin(), list.end(), child) != list.end();
}

// Every dirty cache is redrawn before the window's own target is touched: each switch of
// render target makes the rasteriser finish the work queued for the old target, so a switch
// in the middle of the window's drawing would split it into several passes over its pixels.
void GuiWindow::refreshDirtyCaches(SDL_Renderer* renderer) {
    mRedrawnCaches.clear();
    mDrawnDirectly.clear();
    std::vector<GuiObject*> invalidated;
    std::vector<GuiObject*> stale;
    for (GuiObject* child : mChildren) {
        if (!child->wantsRenderCache()) {
            continue;
        }
        if (!cacheUsable(renderer, child)) {
            // Drawn directly for now (partly outside the window); the cache it comes back
            // to must still be brought up to date.
            if (listed(mStaleCaches, child)) {
                stale.push_back(child);
            }
            continue;
        }
        if (child->mCacheDirty) {
            invalidated.push_back(child);
            if (child->isOpaque() && listed(mInvalidatedLastFrame, child)) {
                mDrawnDirectly.push_back(child);
                child->mCacheDirty = false;
                continue;
            }
        } else if (!listed(mStaleCaches, child)) {
            continue;
        }
        SDL_Rect r = child->rect();
        if (zentak_debug_filter & ZK_LEVEL_INFO) {
            int lw = 0, lh = 0, ow = 0, oh = 0;
            SDL_RenderGetLogicalSize(renderer, &lw, &lh);
            SDL_GetRendererOutputSize(renderer, &ow, &oh);
            ZK_INFO("[resize-diag] redraw %s rect=%d,%d %dx%d logicalSize=%dx%d rendererOutput=%dx%d",
                    child->className(), r.x, r.y, r.w, r.h, lw, lh, ow, oh);
        }
        SDL_SetRenderTarget(renderer, mCacheScratch);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &r);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        child->render(renderer);
        SDL_SetRenderTarget(renderer, child->mCacheTexture);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, mCacheScratch, &r, nullptr);
        child->mCacheDirty = false;
        mRedrawnCaches.push_back(child);
    }
    if (!mRedrawnCaches.empty()) {
        SDL_SetRenderTarget(renderer, nullptr);
    }
    mInvalidatedLastFrame = std::move(invalidated);
    stale.insert(stale.end(), mDrawnDirectly.begin(), mDrawnDirectly.end());
    mStaleCaches = std::move(stale);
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
void GuiWindow::drawChild(SDL_Renderer* renderer, GuiObject* child, bool cacheActive) {
    if (!cacheActive || !child->wantsRenderCache() || !cacheUsable(renderer, child)) {
        child->render(renderer);
    } else if (listed(mDrawnDirectly, child)) {
        drawDirectly(renderer, child);
    } else {
        SDL_Rect r = child->rect();
        SDL_RenderCopy(renderer, child->mCacheTexture, nullptr, &r);
        if (listed(mRedrawnCaches, child)) {
            // Children drawn after a redrawn cache find the draw blend mode its redraw left.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        }
    }
    if (!child->isEnabled()) {
        GuiDrawDisabledWash(renderer, child->rect());
    }
}

void GuiWindow::drawWhole(SDL_Renderer* renderer, bool cacheActive) {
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
        drawChild(renderer, mChildren[i], cacheActive);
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
void GuiWindow::drawRects(SDL_Renderer* renderer, const std::vector<SDL_Rect>& rects, bool cacheActive) {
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
                drawChild(renderer, mChildren[i], cacheActive);
            }
        }
        renderFocusMark(renderer);
        renderTooltip(renderer);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Collects what changed since the last frame; false when the frame must be drawn whole.
bool GuiWindow::collectDamage(SDL_Renderer* renderer, bool cacheActive, bool onlyChanges,
                              const std::vector<SDL_Rect>& overlay, std::vector<SDL_Rect>& rects) {
    mDamage->begin(mWidth, mHeight, mColor);
    std::vector<bool> drawnAlways(mChildren.size());
    std::vector<bool> exact(mChildren.size());
    std::vector<SDL_Rect> changedParts;
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiObject* child = mChildren[i];
        if (cacheActive && child->wantsRenderCache() && cacheUsable(renderer, child)) {
            drawnAlways[i] = listed(mRedrawnCaches, child) || listed(mDrawnDirectly, child);
            // A copy of its cache at its own size gives under a clip exactly its pixels.
            exact[i] = !listed(mDrawnDirectly, child);
        } else if (onlyChanges &&
                   (child->repaintsOnInvalidate() || (!mRenderCacheEnabled && child->wantsRenderCache()))) {
            // Drawn this frame if it changed; a cache that is only resting (after a resize)
            // keeps its mark for the frame that uses it again.
            drawnAlways[i] = child->mCacheDirty;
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
    if (cacheActive && !textureSizeIs(mCacheScratch, mWidth, mHeight)) {
        int oldW = 0;
        int oldH = 0;
        if (mCacheScratch) {
            SDL_QueryTexture(mCacheScratch, nullptr, nullptr, &oldW, &oldH);
        }
        EnqueueTextureForDestruction(renderer, mCacheScratch);
        ZK_INFO("[resize-diag] mCacheScratch neu: %dx%d -> %dx%d", oldW, oldH, mWidth, mHeight);
        mCacheScratch = createTargetTexture(renderer, mWidth, mHeight, SDL_BLENDMODE_NONE);
    }
    if (cacheActive) {
        refreshDirtyCaches(renderer);
    }

    // The runner's overlay is painted over the picture; where, it says itself.
    IDemoRunner* runner = mEngine ? mEngine->demoRunner() : nullptr;
    std::vector<SDL_Rect> overlay;
    const bool overlayKnown = !runner || !runner->running() || runner->overlayRects(mAppWindow, overlay);
    std::vector<SDL_Rect> rects;
    const bool onlyChanges = drawsOnlyChanges() && mEngine && mEngine->drawOnlyChanges();
    const bool changed = collectDamage(renderer, cacheActive, onlyChanges, overlay, rects) && onlyChanges;
    if (GuiFrameDamage::verifying() && onlyChanges) {
        if (changed && mDamage->verifyStart(renderer)) {
            drawRects(renderer, rects, cacheActive);
            mDamage->verifyPartial(renderer);
        }
        drawWhole(renderer, cacheActive);
        mDamage->verifyWhole(renderer, mChildren);
    } else if (changed && overlayKnown && mOverlayKnown && mDamage->picturesKept()) {
        drawRects(renderer, rects, cacheActive);
    } else {
        drawWhole(renderer, cacheActive);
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
