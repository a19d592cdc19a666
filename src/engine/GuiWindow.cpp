/*
 * Routes each SDL event of one window to the control it concerns, and keeps the window's pointers
 * to focus, capture, hover, popup grab and tooltip target consistent while controls are disabled
 * and deleted. handleEvent tries the popup grab for keys, text and wheel, then the window's own
 * keys, then a router per event type. After every event, processDestroyQueue deletes what was
 * queued during it, first dropping every pointer to it with forgetObject. Controls report actions
 * to the engine through dispatchCommand, and locate finds where an object can be clicked.
 */
#include "engine/GuiWindow.h"

#include <algorithm>

#include "core/GuiRouting.h"
#include "core/IEditable.h"
#include "engine/AppWindow.h"
#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"
#include "engine/GuiCachePlaces.h"
#include "engine/GuiFrameDamage.h"
#include "engine/IDemoRunner.h"
#include "engine/IMenuBar.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

// The damage tracker and cache places are always created, which lets the destructor use mDamage
// without a check; mEngine stays null when aw is.
GuiWindow::GuiWindow(AppWindow* aw, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(nullptr, id, x, y, width, height, color),
      mAppWindow(aw),
      mEngine(aw ? aw->gui_engine : nullptr),
      mDamage(std::make_unique<GuiFrameDamage>()),
      mCachePlaces(std::make_unique<GuiCachePlaces>()) {}

GuiWindow::~GuiWindow() {
    // Set before the children go, so that anything they report while being deleted, such as a
    // focus loss, is dropped by dispatchCommand.
    mClosing = true;
    for (GuiObject* child : mChildren) {
        delete child;
    }
    mChildren.clear();
    if (mCacheCanvas) {
        retireTexture(mCacheCanvas);
    }
    if (SDL_Texture* t = mDamage->releaseTexture()) {
        retireTexture(t);
    }
    delete mSizer;
}

GuiObject* GuiWindow::addChild(GuiObject* child) {
    child->mParent = this;
    child->setOwner(this);
    // The child's position is given relative to the window and made absolute here: with the window
    // at (100, 50), a child at (10, 20) lands at (110, 70) before its layout is refreshed.
    child->mX += mX;
    child->mY += mY;
    child->refreshLayout();
    mChildren.push_back(child);
    return child;
}

void GuiWindow::setSizer(IGuiLayout* sizer) {
    // Passing the current sizer again keeps it rather than deleting it; layout runs either way and
    // does nothing with a null sizer.
    if (sizer != mSizer) {
        delete mSizer;
        mSizer = sizer;
    }
    layout();
}

SDL_Rect GuiWindow::clientRect() const {
    int top = mY;
    int bottom = mY + mHeight;
    // Top bars push the top down to their lower edge, and bottom bars pull the bottom up to their
    // upper edge: a 600-pixel window with a 24-pixel menu bar and a status bar at 580 leaves y 24,
    // height 556; overlapping bars give height 0.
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

void GuiWindow::move(int x, int y) {
    if (x != -1) {
        mX = x;
    }
    if (y != -1) {
        mY = y;
    }
    // Children are placed from their offsets inside the window, not moved by the difference: a
    // child at offset 10 in a window moved to x 200 ends at 210.
    for (GuiObject* child : mChildren) {
        child->mX = mX + child->mClientX;
        child->mY = mY + child->mClientY;
    }
}

// ---------------------------------------------------------------------------------------
// Routing

static bool isGrabbedType(Uint32 type) {
    // Mouse buttons and motion are not listed: the routers below pass them to the grab themselves.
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
    // Runs after every branch, so an object that asked to be deleted while handling the event is
    // deleted only once its handler has returned.
    processDestroyQueue();
}

void GuiWindow::routeButtonDown(GuiEvent& ge) {
    const int px = ge.raw->button.x;
    const int py = ge.raw->button.y;
    mTooltipVisible = false;
    mHoverStartTicks = GuiClock::now();
    // A press outside every popup closes them all; the queue runs at once, so popups queued for
    // deletion are gone, with every pointer to them dropped, before the press is routed on.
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
        // A popup under the pointer takes the grab, so moving from one open popup onto another
        // hands keys and wheel to the one pointed at.
        if (GuiObject* popup = topmostPopupAt(px, py)) {
            setGrab(popup);
        }
    }
    if (mInputGrab) {
        IMenuBar* bar = findMenuBar();
        // With a menu open, moving onto another title of the menu bar opens that title's menu, and
        // the motion goes no further.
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
    // With no child under the point, or one that names no wheel target there, the wheel goes to
    // the focused control; a disabled child ends the event above without this fallback.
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
        // The caret manager gets obj's editable interface, which is null when obj is null or not
        // editable.
        mEngine->getCaretManager().activate(dynamic_cast<IEditable*>(obj));
    }
}

void GuiWindow::cancelMouseCapture() {
    GuiObject* capture = mMouseCapture;
    if (!capture) {
        return;
    }
    // Capture is cleared before the release is delivered, so the handler, or a second call made
    // from within it, finds no capture.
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
    // An object asked for twice in one event is queued, and deleted, only once.
    if (std::find(mDestroyQueue.begin(), mDestroyQueue.end(), obj) == mDestroyQueue.end()) {
        mDestroyQueue.push_back(obj);
    }
}

void GuiWindow::processDestroyQueue() {
    // Deleting an object may queue further ones; they are handled in the same call.
    while (!mDestroyQueue.empty()) {
        // Swapping takes the queue as it stands; objects queued while these are deleted land in
        // the emptied mDestroyQueue, and the outer loop takes them next.
        std::vector<GuiObject*> queue;
        queue.swap(mDestroyQueue);
        for (GuiObject* obj : queue) {
            // Pointers to obj are dropped before it is deleted, and it leaves mChildren only if it
            // is a top-level child.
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
    // A capture or hover inside obj, or one that contains obj, is ended: disabling a container
    // ends a drag on a control inside it.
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
        // Tries the controls after the focused one in Tab order, wrapping, without coming back to
        // it: with order A, B, C, D, B focused and obj holding B and C, C is skipped and D chosen.
        for (size_t k = 1; at != order.end() && k < order.size() && !next; ++k) {
            GuiObject* candidate = order[(static_cast<size_t>(at - order.begin()) + k) % order.size()];
            next = isWithin(candidate, obj) ? nullptr : candidate;
        }
        // Clearing first makes the focus leave obj even when setFocus then refuses next as
        // disabled.
        setFocus(nullptr);
        setFocus(next);
    }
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
    // Popups are searched topmost first and before the children, so a part in an open popup wins
    // over a same-named one beneath it.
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
    // Each ancestor in turn clips the rectangle: a row at y 90 to 130 in a list spanning 0 to 100
    // keeps y 90 to 100, and no overlap with an ancestor means it cannot be seen.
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
    // The centre is hit-tested and accepted when the hit is object or lies inside it: a visible
    // part at (10, 90) of size 40 by 10 gives the click (30, 95).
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
