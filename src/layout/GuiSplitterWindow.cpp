/*
 * Splits a rectangle into two panes on either side of a sash, clamps the sash so both panes keep a
 * minimum size, draws the panes and the sash, and drags the sash with the left mouse button. Each
 * drag motion calls setSashPosition, which re-runs layout. A command is sent only at release or
 * after setValueText, through reportIfMoved, which compares against the position held before.
 * Every other event goes through the container's normal routing.
 */
#include "layout/GuiSplitterWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"
#include "layout/GuiPanel.h"

namespace {

constexpr SDL_Color SASH_FILL{200, 200, 200, 255};
constexpr SDL_Color SASH_EDGE{120, 120, 120, 255};

}  // namespace

GuiSplitterWindow::GuiSplitterWindow(GuiObject* parent, int id, int x, int y, int width, int height,
                                     SDL_Color color, int orientation)
    : GuiContainer(parent, id, x, y, width, height, color),
      mPane1(new GuiPanel(this, -1, x, y, width, height, color, "", nullptr)),
      mPane2(new GuiPanel(this, -1, x, y, width, height, color, "", nullptr)),
      mOrientation(orientation),
      mSashPosition(extent() / 2) {
    // The panes start at full size and become the only children; layout then centres the sash and
    // sizes both panes.
    mChildren = {mPane1, mPane2};
    layout();
}

// ---------------------------------------------------------------------------------------
// Layout

void GuiSplitterWindow::layout() {
    // The first layout re-centres the sash whatever the constructor stored; after that, the stored
    // position is only clamped.
    if (!mSashInitialized) {
        mSashPosition = extent() / 2;
        mSashInitialized = true;
    }
    // Both panes keep MIN_PANE_SIZE; the lower bound wins when there is no room for both.
    mSashPosition = std::clamp(mSashPosition, MIN_PANE_SIZE,
                               std::max(MIN_PANE_SIZE, extent() - MIN_PANE_SIZE - SASH_THICKNESS));
    // Example: a width of 30 gives clamp(pos, 20, max(20, 4)) = 20, so the second pane starts 26
    // pixels in and gets max(1, 30 - 26) = 4 pixels.
    const int rest = mSashPosition + SASH_THICKNESS;
    if (sideBySide()) {
        mPane1->reposition(mX, mY, mSashPosition, mHeight);
        // max(1, ...) keeps the second pane at least one pixel wide even when the first pane plus
        // the sash fill or exceed the splitter.
        mPane2->reposition(mX + rest, mY, std::max(1, mWidth - rest), mHeight);
    } else {
        mPane1->reposition(mX, mY, mWidth, mSashPosition);
        mPane2->reposition(mX, mY + rest, mWidth, std::max(1, mHeight - rest));
    }
    invalidate();
}

void GuiSplitterWindow::setSashPosition(int pos) {
    mSashPosition = pos;
    layout();
}

SDL_Rect GuiSplitterWindow::sashRect() const {
    if (sideBySide()) {
        return SDL_Rect{mX + mSashPosition, mY, SASH_THICKNESS, mHeight};
    }
    return SDL_Rect{mX, mY + mSashPosition, mWidth, SASH_THICKNESS};
}

// ---------------------------------------------------------------------------------------
// Lookup and value text

GuiObject* GuiSplitterWindow::childAt(int x, int y) const {
    const SDL_Point p{x, y};
    const SDL_Rect sash = sashRect();
    // No pane is hit on the sash or outside the splitter.
    if (!contains(x, y) || SDL_PointInRect(&p, &sash)) {
        return nullptr;
    }
    const int start = sideBySide() ? mX : mY;
    // The coordinate along the split decides: before the sash is the first pane, from it on the
    // second.
    return axis(x, y) < start + mSashPosition ? mPane1 : mPane2;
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
    // The earlier position is kept so that a report goes out only when the clamped result actually
    // differs.
    const int before = mSashPosition;
    setSashPosition(static_cast<int>(std::lround(value)));
    reportIfMoved(before);
    return true;
}

void GuiSplitterWindow::reportIfMoved(int before) {
    // Without an owner window, nothing is reported.
    if (mSashPosition != before && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_SASH_MOVED, mId, mSashPosition, this);
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiSplitterWindow::render(SDL_Renderer* renderer) {
    // The panes draw inside the splitter's clip, and the sash is drawn last, over any pane
    // content.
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
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        if (e.button.button != SDL_BUTTON_LEFT) {
            return;
        }
        const SDL_Point p{e.button.x, e.button.y};
        const SDL_Rect sash = sashRect();
        if (SDL_PointInRect(&p, &sash)) {
            mSashDragging = true;
            // The drag is tracked as an offset from the press point, so the sash does not jump to
            // the pointer.
            mDragStartMouse = axis(p.x, p.y);
            mDragStartSashPos = mSashPosition;
            return;
        }
    } else if (e.type == SDL_MOUSEMOTION && mSashDragging) {
        // Wide arithmetic: the pointer may be far outside the window.
        const long long pos = static_cast<long long>(mDragStartSashPos) + axis(e.motion.x, e.motion.y) -
                              static_cast<long long>(mDragStartMouse);
        // Each motion lays the panes out again; layout clamps once more to the pane limits.
        setSashPosition(static_cast<int>(std::clamp<long long>(pos, -1000000000LL, 1000000000LL)));
        return;
    } else if (e.type == SDL_MOUSEBUTTONUP && mSashDragging) {
        mSashDragging = false;
        // The comparison is with the position at the press, so a drag that ends where it began
        // reports nothing, even if the sash moved in between.
        reportIfMoved(mDragStartSashPos);
        return;
    }
    // Left presses off the sash, motion or releases outside a drag, and other raw events such as
    // keys reach the container; presses of other buttons returned above without reaching it.
    GuiContainer::handleEvent(ge);
}
