#include "engine/GuiWindow.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/IMenuBar.h"

// The keyboard focus, its order and its mark, and the stack of open popups.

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
