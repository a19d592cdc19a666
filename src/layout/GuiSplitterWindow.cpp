#include "layout/GuiSplitterWindow.h"

#include <algorithm>
#include <cmath>

#include "core/GuiRouting.h"
#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"
#include "layout/GuiPanel.h"

namespace {

constexpr SDL_Color SASH_FILL{200, 200, 200, 255};
constexpr SDL_Color SASH_EDGE{120, 120, 120, 255};

}  // namespace

GuiSplitterWindow::GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height,
                                     SDL_Color color, int orientation)
    : GuiObject(parent, id, x, y, width, height, color),
      mPane1(new GuiPanel(this, -1, x, y, width, height, color, "", nullptr)),
      mPane2(new GuiPanel(this, -1, x, y, width, height, color, "", nullptr)),
      mOrientation(orientation),
      mSashPosition(extent() / 2) {
    refreshLayout();
}

GuiSplitterWindow::~GuiSplitterWindow() {
    delete mPane1;
    delete mPane2;
}

void GuiSplitterWindow::setOwner(IGuiHost* host) {
    GuiObject::setOwner(host);
    mPane1->setOwner(host);
    mPane2->setOwner(host);
}

// ---------------------------------------------------------------------------------------
// Layout

void GuiSplitterWindow::refreshLayout() {
    mPane1->mParent = this;
    mPane2->mParent = this;
    if (!mSashInitialized) {
        mSashPosition = extent() / 2;
        mSashInitialized = true;
    }
    // Both panes keep MIN_PANE_SIZE; the lower bound wins when there is no room for both.
    mSashPosition = std::clamp(mSashPosition, MIN_PANE_SIZE,
                               std::max(MIN_PANE_SIZE, extent() - MIN_PANE_SIZE - SASH_THICKNESS));
    const int rest = mSashPosition + SASH_THICKNESS;
    if (sideBySide()) {
        mPane1->reposition(mX, mY, mSashPosition, mHeight);
        mPane2->reposition(mX + rest, mY, std::max(1, mWidth - rest), mHeight);
    } else {
        mPane1->reposition(mX, mY, mWidth, mSashPosition);
        mPane2->reposition(mX, mY + rest, mWidth, std::max(1, mHeight - rest));
    }
}

void GuiSplitterWindow::setSashPosition(int pos) {
    mSashPosition = pos;
    refreshLayout();
    invalidate();
}

void GuiSplitterWindow::resize(SDL_Renderer*, int w, int h) {
    mWidth = w;
    mHeight = h;
    refreshLayout();
    invalidate();
}

SDL_Rect GuiSplitterWindow::sashRect() const {
    if (sideBySide()) {
        return SDL_Rect{mX + mSashPosition, mY, SASH_THICKNESS, mHeight};
    }
    return SDL_Rect{mX, mY + mSashPosition, mWidth, SASH_THICKNESS};
}

// ---------------------------------------------------------------------------------------
// Lookup and value text

// The sash counts to the second pane.
GuiPanel* GuiSplitterWindow::paneAt(int x, int y) const {
    const int start = sideBySide() ? mX : mY;
    return axis(x, y) < start + mSashPosition ? mPane1 : mPane2;
}

GuiObject* GuiSplitterWindow::tooltipTarget() {
    GuiObject* target = mLastHoverPane ? mLastHoverPane->tooltipTarget() : nullptr;
    return target ? target : this;
}

GuiObject* GuiSplitterWindow::findByName(const std::string& name) {
    if (GuiObject* self = GuiObject::findByName(name)) {
        return self;
    }
    if (GuiObject* found = mPane1->findByName(name)) {
        return found;
    }
    return mPane2->findByName(name);
}

bool GuiSplitterWindow::findPart(const std::string& name, GuiObject*& owner, SDL_Rect& rect) {
    return mPane1->findPart(name, owner, rect) || mPane2->findPart(name, owner, rect);
}

bool GuiSplitterWindow::getValueText(std::string& out) const {
    out = formatValue(mSashPosition);
    return true;
}

bool GuiSplitterWindow::setValueText(const std::string& text) {
    double value = 0;
    if (!parseValue(text, value)) {
        return false;
    }
    // Far beyond any window: clamped before rounding so the conversion stays defined; the
    // layout clamps to the panes anyway.
    value = std::clamp(value, -1e9, 1e9);
    const int before = mSashPosition;
    setSashPosition(static_cast<int>(std::lround(value)));
    reportIfMoved(before);
    return true;
}

void GuiSplitterWindow::reportIfMoved(int before) {
    if (mSashPosition != before && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_SASH_MOVED, mId, mSashPosition, this);
    }
}

GuiObject* GuiSplitterWindow::objectAt(int x, int y) {
    if (!contains(x, y)) {
        return nullptr;
    }
    GuiObject* hit = paneAt(x, y)->objectAt(x, y);
    return hit ? hit : this;
}

GuiObject* GuiSplitterWindow::wheelTargetAt(int x, int y) {
    return paneAt(x, y)->wheelTargetAt(x, y);
}

// ---------------------------------------------------------------------------------------
// Frame and drawing

void GuiSplitterWindow::update(Uint32 now) {
    mPane1->update(now);
    mPane2->update(now);
}

void GuiSplitterWindow::render(SDL_Renderer* renderer) {
    GuiClipScope clip(renderer, rect());
    mPane1->render(renderer);
    mPane2->render(renderer);
    const SDL_Rect sash = sashRect();
    GuiFillRect(renderer, SASH_FILL, sash);
    GuiDrawRect(renderer, SASH_EDGE, sash);
}

// ---------------------------------------------------------------------------------------
// Events

void GuiSplitterWindow::handleEvent(GuiEvent& ge) {
    if (ge.type != GE_RawSDL || !ge.raw) {
        return;
    }
    const SDL_Event& e = *ge.raw;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            routeButtonDown(ge, e.button);
            break;
        case SDL_MOUSEMOTION:
            routeMotion(ge, e.motion);
            break;
        case SDL_MOUSEBUTTONUP:
            routeButtonUp(ge, e.button);
            break;
        case SDL_WINDOWEVENT:
            // Controls in the panes see size and focus changes as they would at the top.
            GuiDeliver(mPane1, ge);
            GuiDeliver(mPane2, ge);
            break;
        default:
            break;
    }
}

void GuiSplitterWindow::routeButtonDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) {
    if (e.button != SDL_BUTTON_LEFT) {
        return;
    }
    const SDL_Point p{e.x, e.y};
    const SDL_Rect sash = sashRect();
    if (SDL_PointInRect(&p, &sash)) {
        mSashDragging = true;
        mDragStartMouse = axis(e.x, e.y);
        mDragStartSashPos = mSashPosition;
        return;
    }
    mMouseCaptureChild = paneAt(e.x, e.y);
    GuiDeliverRelative(mMouseCaptureChild, ge, e.x, e.y);
}

void GuiSplitterWindow::routeMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) {
    if (mSashDragging) {
        // Wide arithmetic: the pointer may be far outside the window.
        const long long pos = static_cast<long long>(mDragStartSashPos) + axis(e.x, e.y) -
                              static_cast<long long>(mDragStartMouse);
        setSashPosition(static_cast<int>(std::clamp<long long>(pos, -1000000000LL, 1000000000LL)));
        return;
    }
    if (mMouseCaptureChild) {
        GuiDeliverRelative(mMouseCaptureChild, ge, e.x, e.y);
        return;
    }
    // The pane left behind hears the motion first, which lies outside all its children, so
    // its hover ends before the other pane's begins.
    GuiPanel* under = paneAt(e.x, e.y);
    GuiPanel* other = under == mPane1 ? mPane2 : mPane1;
    GuiDeliverRelative(other, ge, e.x, e.y);
    mLastHoverPane = under;
    GuiDeliverRelative(under, ge, e.x, e.y);
}

void GuiSplitterWindow::routeButtonUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) {
    if (mSashDragging) {
        mSashDragging = false;
        reportIfMoved(mDragStartSashPos);
        return;
    }
    if (GuiPanel* capture = mMouseCaptureChild) {
        mMouseCaptureChild = nullptr;
        GuiDeliverRelative(capture, ge, e.x, e.y);
    }
}

void GuiSplitterWindow::onMouseLeave() {
    if (mLastHoverPane) {
        GuiPanel* pane = mLastHoverPane;
        mLastHoverPane = nullptr;
        GuiDeliverPointerGone(pane);
    }
}

void GuiSplitterWindow::collectFocusable(std::vector<GuiObject*>& out) {
    if (mEnabled) {
        mPane1->collectFocusable(out);
        mPane2->collectFocusable(out);
    }
}
