/*
 * A GUI object that owns child objects and an optional sizer, deleting them when it is destroyed.
 * Child coordinates are absolute: addChild offsets them by the content origin, and refreshLayout
 * moves them by however far the container itself has moved. Lookups only reach children under
 * points inside the container. Mouse events follow capture and hover: a press focuses and captures
 * a child, motion goes to the captured child or else the hovered one, and a release ends the
 * capture.
 */
#include "layout/GuiContainer.h"

#include "core/GuiRouting.h"
#include "engine/GuiDraw.h"
#include "engine/GuiFrameDamage.h"
#include "engine/GuiWindow.h"
#include "layout/GuiSizer.h"

GuiContainer::GuiContainer(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(parent, id, x, y, width, height, color), mPlacedX(x), mPlacedY(y) {}

GuiContainer::~GuiContainer() {
    for (GuiObject* child : mChildren) {
        delete child;
    }
    mChildren.clear();
    delete mSizer;
}

GuiObject* GuiContainer::addChild(GuiObject* child) {
    // The child's given position is relative to the content origin and becomes absolute here. Its
    // owner is set before refreshLayout runs.
    const SDL_Point origin = contentOrigin();
    child->mParent = this;
    child->setOwner(mHost);
    child->mX += origin.x;
    child->mY += origin.y;
    child->refreshLayout();
    mChildren.push_back(child);
    return child;
}

void GuiContainer::setSizer(GuiSizer* sizer) {
    // Passing the current sizer again does not delete it and only lays the children out again.
    if (sizer != mSizer) {
        delete mSizer;
        mSizer = sizer;
    }
    layout();
}

void GuiContainer::setOwner(IGuiHost* host) {
    GuiObject::setOwner(host);
    for (GuiObject* child : mChildren) {
        child->setOwner(host);
    }
}

void GuiContainer::moveChildren(int dx, int dy) {
    for (GuiObject* child : mChildren) {
        child->mX += dx;
        child->mY += dy;
        child->refreshLayout();
    }
}

void GuiContainer::refreshLayout() {
    // mPlacedX and mPlacedY record where the children were last placed. If the container moved
    // from x 10 to 30, every child moves 20 to the right.
    if (mX != mPlacedX || mY != mPlacedY) {
        moveChildren(mX - mPlacedX, mY - mPlacedY);
        mPlacedX = mX;
        mPlacedY = mY;
    }
    layout();
}

void GuiContainer::resize(SDL_Renderer*, int w, int h) {
    mWidth = w;
    mHeight = h;
    layout();
}

// ---------------------------------------------------------------------------------------
// Lookup

// What the clip hides cannot be hit: a child reaching beyond the container is reached only
// inside it.
GuiObject* GuiContainer::childAt(int x, int y) const {
    // A point outside the container finds nothing, even when a child reaches out there.
    return contains(x, y) ? GuiTopmostChildAt(mChildren, x, y) : nullptr;
}

GuiObject* GuiContainer::tooltipTarget() {
    return mLastHoverChild ? mLastHoverChild->tooltipTarget() : this;
}

GuiObject* GuiContainer::findByName(const std::string& name) {
    // The container itself is checked first, then each child's subtree in order; the first match
    // wins.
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

bool GuiContainer::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) {
    // Children's parts are searched before the container's own parts.
    for (GuiObject* child : mChildren) {
        if (child->findPart(name, owner, rect)) {
            return true;
        }
    }
    return GuiObject::findPart(name, owner, rect);
}

GuiObject* GuiContainer::objectAt(int x, int y) {
    if (GuiObject* child = childAt(x, y)) {
        return child->objectAt(x, y);
    }
    // A point inside the container but over no child hits the container itself.
    return contains(x, y) ? this : nullptr;
}

GuiObject* GuiContainer::wheelTargetAt(int x, int y) {
    GuiObject* child = childAt(x, y);
    // Only children can take the wheel; the container itself never does.
    return child ? child->wheelTargetAt(x, y) : nullptr;
}

void GuiContainer::collectFocusable(std::vector<GuiObject*>& out) {
    // A disabled container removes its whole subtree from focus order.
    if (!mEnabled) {
        return;
    }
    GuiObject::collectFocusable(out);
    for (GuiObject* child : mChildren) {
        child->collectFocusable(out);
    }
}

// ---------------------------------------------------------------------------------------
// Frame and drawing

void GuiContainer::update(Uint32 now) {
    for (size_t i = 0; i < mChildren.size(); ++i) {
        if (mChildren[i]) {
            mChildren[i]->update(now);
        }
    }
}

// A child is drawn wherever it may draw (its frame reaches a column and a row past its
// rectangle), so that a clip holding only that edge still shows it.
void GuiContainer::renderChildren(SDL_Renderer* renderer, const SDL_Rect& clip) {
    for (GuiObject* child : mChildren) {
        const SDL_Rect r = child->rect();
        const SDL_Rect drawn = GuiFrameDamage::drawnArea(child);
        // A child whose drawn area misses the clip is not drawn. The disabled wash covers only the
        // child's own rectangle, after the child has drawn.
        if (SDL_HasIntersection(&drawn, &clip)) {
            child->render(renderer);
            if (!child->isEnabled()) {
                GuiDrawDisabledWash(renderer, r);
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Routing

void GuiContainer::handleEvent(GuiEvent& ge) {
    if (ge.type != GE_RawSDL || !ge.raw) {
        return;
    }
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            routeButtonDown(ge, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            routeButtonUp(ge, e.button.x, e.button.y);
            break;
        case SDL_MOUSEMOTION:
            routeMotion(ge, e.motion.x, e.motion.y);
            break;
        case SDL_WINDOWEVENT:
            routeWindowEvent(ge);
            break;
        default:
            break;
    }
}

void GuiContainer::routeButtonDown(GuiEvent& ge, int px, int py) {
    GuiObject* child = childAt(px, py);
    // A press that misses every child, or hits a disabled one, changes neither focus nor capture.
    if (!child || !child->isEnabled()) {
        return;
    }
    if (mOwner) {
        mOwner->setFocus(child);
    }
    // Capture makes later motion and the release go to this child even when the pointer leaves it.
    mMouseCaptureChild = child;
    GuiDeliverRelative(child, ge, px, py);
}

void GuiContainer::routeButtonUp(GuiEvent& ge, int px, int py) {
    GuiObject* capture = mMouseCaptureChild;
    // A release with no captured child is dropped, and capture ends before the child handles the
    // event.
    if (capture) {
        mMouseCaptureChild = nullptr;
        GuiDeliverRelative(capture, ge, px, py);
    }
}

void GuiContainer::routeMotion(GuiEvent& ge, int px, int py) {
    // While a child is captured, hover does not change.
    if (mMouseCaptureChild) {
        GuiDeliverRelative(mMouseCaptureChild, ge, px, py);
        return;
    }
    GuiObject* child = childAt(px, py);
    GuiMoveHover(mLastHoverChild, child, px, py);
    if (child) {
        GuiDeliverRelative(child, ge, px, py);
    }
}

void GuiContainer::leaveHover() {
    GuiMoveHover(mLastHoverChild, nullptr, 0, 0);
}

void GuiContainer::routeWindowEvent(GuiEvent& ge) {
    // Losing focus clears the hover, then every child gets the window event.
    if (ge.raw->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        leaveHover();
    }
    for (size_t i = 0; i < mChildren.size(); ++i) {
        GuiDeliver(mChildren[i], ge);
    }
}

// The root window tells only its own child that the pointer left; the child hovered inside
// must hear it too, or it would keep showing its hover after the pointer has gone.
void GuiContainer::onMouseLeave() {
    leaveHover();
}
