/*
 * Draws and drives a search box that wraps an owned GuiTextCtrl. The box paints its white
 * background, the magnifier, the frame and, while there is text, a clear cross, and it keeps the
 * editor in the strip between the icon and the cross. Mouse events reach the box, which focuses
 * the editor and forwards them to it. Once the editor is focused, keys reach it straight from the
 * window. The editor's mOnTextChanged is pointed back here to repaint the box and call
 * mOnSearchChanged, and update() passes the editor's cache dirtiness on to the box, so caret
 * blinks are redrawn too.
 */
#include "text/GuiSearchCtrl.h"

#include <algorithm>
#include <cmath>

#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"
#include "text/GuiTextCtrl.h"

namespace {

constexpr int kIconWidth = 20;   // room for the magnifier
constexpr int kClearWidth = 20;  // room for the clear button
constexpr int kVPad = 2;         // the editor sits this far inside the box's top and bottom
constexpr double kPi = 3.141592653589793;
constexpr SDL_Color ICON_COLOR{100, 100, 100, 255};
constexpr SDL_Color FRAME_COLOR{80, 80, 80, 255};

// Rounds to the nearest integer with halves away from zero (std::lround), so the ring's points sit
// symmetrically around the centre: cos(a)*5 = 2.5 gives 3 and -2.5 gives -3.
int roundHalfAway(double v) {
    return static_cast<int>(std::lround(v));
}

}  // namespace

// The editor's first rectangle uses y and the full height; refreshLayout at the end moves it kVPad
// inside. std::max(1, …) keeps a box narrower than 40 pixels from giving the editor a zero or
// negative width.
GuiSearchCtrl::GuiSearchCtrl(GuiObject* parent, int id, int x, int y, int width, int height,
                             SDL_Color bgColor, FT_Face face)
    : GuiObject(parent, id, x, y, width, height, bgColor),
      mTextCtrl(new GuiTextCtrl(this, id, x + kIconWidth, y, std::max(1, width - kIconWidth - kClearWidth),
                                height, GUI_COLOR_WHITE, face, 0)) {
    // Every change of the text, the program's or the user's, repaints the box first (the cross
    // comes and goes with the text), then runs the search callback.
    mTextCtrl->mOnTextChanged = [this] {
        invalidate();
        if (mOnSearchChanged) {
            mOnSearchChanged();
        }
    };
    // What the user does in the editor is reported as the search field's doing.
    mTextCtrl->setCommandSource(this);
    refreshLayout();
}

GuiSearchCtrl::~GuiSearchCtrl() {
    // The window may hold the editor as its focus and the caret's owner.
    if (mOwner) {
        // Done before the delete, so the window keeps no pointer to the editor once it is freed.
        mOwner->forgetObject(mTextCtrl);
    }
    delete mTextCtrl;
}

const std::string& GuiSearchCtrl::getText() const {
    return mTextCtrl->text();
}

void GuiSearchCtrl::setText(const std::string& text) {
    mTextCtrl->setText(text);
}

bool GuiSearchCtrl::hasClearButton() const {
    // The cross's drawing and the hit test in onMouseDown both follow this, so a press on the
    // cross strip of an empty box goes to the editor instead.
    return !getText().empty();
}

SDL_Rect GuiSearchCtrl::clearButtonRect() const {
    // The same kClearWidth strip that refreshLayout keeps free of the editor, so the cross never
    // overlaps the text.
    return SDL_Rect{mX + mWidth - kClearWidth, mY, kClearWidth, mHeight};
}

bool GuiSearchCtrl::getValueText(std::string& out) const {
    out = getText();
    return true;
}

bool GuiSearchCtrl::setValueText(const std::string& text) {
    // Goes through the editor's setValueText, so a change is reported as GUI_CMD_TEXT_CHANGED with
    // the box as source (set in the constructor).
    return mTextCtrl->setValueText(text);
}

// ---------------------------------------------------------------------------------------
// Layout

void GuiSearchCtrl::setOwner(IGuiHost* host) {
    GuiObject::setOwner(host);
    // The editor is not among the window's children, so it learns of its host only through this
    // forwarding.
    mTextCtrl->setOwner(host);
}

void GuiSearchCtrl::refreshLayout() {
    // Parent and host are set again on each layout, so they match the box's current ones.
    mTextCtrl->mParent = this;
    mTextCtrl->setOwner(mHost);
    // Example: a box at x=100 with width 200 and height 24 gives the editor x=120, y=mY+2, width
    // 160 and height 20.
    mTextCtrl->mX = mTextCtrl->mClientX = mX + kIconWidth;
    mTextCtrl->mY = mTextCtrl->mClientY = mY + kVPad;
    mTextCtrl->mWidth = std::max(1, mWidth - kIconWidth - kClearWidth);
    mTextCtrl->mHeight = std::max(1, mHeight - 2 * kVPad);
    mTextCtrl->refreshLayout();
    invalidate();
}

void GuiSearchCtrl::update(Uint32 now) {
    mTextCtrl->update(now);
    // The box's cache follows every change of the editor, the caret's blink included.
    if (mTextCtrl->mCacheDirty) {
        // Cleared here, so the next update repaints only after a new change in the editor.
        mTextCtrl->mCacheDirty = false;
        invalidate();
    }
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiSearchCtrl::render(SDL_Renderer* renderer) {
    // Painted back to front: background, icon, editor text and cross, with the frame last so
    // nothing covers it.
    GuiFillRect(renderer, GUI_COLOR_WHITE, rect());
    drawMagnifier(renderer);
    mTextCtrl->render(renderer);
    if (hasClearButton()) {
        drawCross(renderer);
    }
    GuiDrawRect(renderer, FRAME_COLOR, rect());
}

// A 16-sided ring of radius 5 with a short handle towards the lower right.
void GuiSearchCtrl::drawMagnifier(SDL_Renderer* renderer) const {
    constexpr int r = 5;
    constexpr int sides = 16;
    // Example: for a box at y=10 with height 24, the ring is centred at (mX+10, 22).
    const int cx = mX + kIconWidth / 2;
    const int cy = mY + mHeight / 2;
    GuiSetDrawColor(renderer, ICON_COLOR);
    // The walk starts at angle 0 and ends at i = sides, angle 2π, whose point rounds back to the
    // start and closes the ring.
    SDL_Point prev{cx + r, cy};
    for (int i = 1; i <= sides; ++i) {
        const double a = 2 * kPi * i / sides;
        const SDL_Point next{cx + roundHalfAway(std::cos(a) * r), cy + roundHalfAway(std::sin(a) * r)};
        GuiDrawLine(renderer, prev.x, prev.y, next.x, next.y);
        prev = next;
    }
    // d = lround(3.5) = 4, so the handle starts at (cx+4, cy+4), just outside the ring on the
    // diagonal, and ends at (cx+9, cy+9).
    const int d = roundHalfAway(0.7 * r);
    GuiDrawLine(renderer, cx + d, cy + d, cx + d + r, cy + d + r);
}

void GuiSearchCtrl::drawCross(SDL_Renderer* renderer) const {
    // For the 20-pixel strip at height 24, the cross spans (x+6, y+6) to (x+14, y+18); the inset
    // keeps its arms off the frame.
    constexpr int inset = 6;
    const SDL_Rect b = clearButtonRect();
    const int left = b.x + inset;
    const int top = b.y + inset;
    const int right = b.x + b.w - inset;
    const int bottom = b.y + b.h - inset;
    GuiSetDrawColor(renderer, ICON_COLOR);
    GuiDrawLine(renderer, left, top, right, bottom);
    GuiDrawLine(renderer, left, bottom, right, top);
}

// ---------------------------------------------------------------------------------------
// Input

void GuiSearchCtrl::focusEditor() {
    // Without a host there is no window to focus in, so nothing happens.
    if (mOwner) {
        mOwner->setFocus(mTextCtrl);
    }
}

void GuiSearchCtrl::onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) {
    // Only the left button clears or edits; presses of other buttons never reach the editor.
    if (e.button != SDL_BUTTON_LEFT) {
        return;
    }
    const SDL_Point p{e.x, e.y};
    const SDL_Rect cross = clearButtonRect();
    if (hasClearButton() && SDL_PointInRect(&p, &cross)) {
        // The press empties the field as the user's change and leaves the caret in it; it
        // starts no selection.
        mTextCtrl->setValueText("");
        focusEditor();
        return;
    }
    // The editor is focused, then handles the press through handleEvent (with its change guard),
    // which places the caret or starts a selection at the pointer.
    focusEditor();
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent&) {
    // Releases and motion always go to the editor, so a drag that started in the text keeps
    // extending the selection and ends there.
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent&) {
    mTextCtrl->handleEvent(ge);
}

void GuiSearchCtrl::collectFocusable(std::vector<GuiObject*>& out) {
    // A disabled box adds nothing; otherwise the editor itself is listed, so Tab focuses the
    // editor and keys reach it directly.
    if (mEnabled) {
        mTextCtrl->collectFocusable(out);
    }
}
