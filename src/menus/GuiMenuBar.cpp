/*
 * Lays out a row of menu titles, draws it with the active title highlighted, and opens each
 * title's menu as a popup of the owning window. refreshLayout measures each caption, with its
 * markers removed, to give every title an x and a width; hit testing, drawing and part rectangles
 * all read those stored values, so it must run again after titles are added or the parent's width
 * changes. Every way of opening a menu (label, mnemonic, next, previous, mouse) ends in
 * openTopMenuIndex, which moves the menu under the window, places it below its title, closes other
 * popups and records mActiveIndex. mActiveIndex is the state they share: mouse motion switches
 * menus only while it is non-negative.
 */
#include "menus/GuiMenuBar.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMnemonic.h"
#include "zentak/zkDebug.h"

namespace {

// Left edge of the first title, relative to the bar; later titles follow back to back. Captions 30
// and 40 pixels wide give cells x 12, w 54 and x 66, w 64.
constexpr int FIRST_TITLE_X = 12;
// A title cell is its caption plus this much: 12 pixels on either side.
constexpr int TITLE_PADDING = 24;
// Half of TITLE_PADDING, so a caption sits centred in its cell: in a cell at x 12, w 54, a
// 30-pixel caption runs from 24 to 54, leaving 12 pixels before the cell ends at 66.
constexpr int CAPTION_INSET = 12;

// True only when obj has an owner window and is among that window's children, found by a linear
// search; the destructor uses this to tell an open menu from a closed one.
bool isWindowChild(const GuiObject* obj) {
    const GuiWindow* w = obj->mOwner;
    return w && std::find(w->mChildren.begin(), w->mChildren.end(), obj) != w->mChildren.end();
}

}  // namespace

GuiMenuBar::GuiMenuBar(GuiObject* parent, int id, SDL_Color color, const std::string& label, TTF_Font* font)
    : GuiObject(parent, id, 0, 0, 100, 25, color), mLabel(label), mFont(font), mBaseColor(color) {}

GuiMenuBar::~GuiMenuBar() {
    // Titles added without a menu have nothing to delete and are skipped.
    for (TopMenu& top : mItems) {
        if (!top.menu) {
            continue;
        }
        if (isWindowChild(top.menu)) {
            // An open menu is a child of the window, which deletes it (the window may be
            // deleting its children right now); once closed it must go like any popup.
            top.menu->mPersistent = false;
        } else {
            // A closed menu is not among the window's children, so the bar is the only one left
            // holding it.
            delete top.menu;
        }
    }
}

void GuiMenuBar::addTopMenu(const std::string& label, GuiMenu* menu) {
    // x and w stay 0 until refreshLayout below computes them. Duplicate labels are kept;
    // openTopMenuLabel finds only the first.
    mItems.push_back(TopMenu{label, menu, 0, 0});
    refreshLayout();
}

void GuiMenuBar::refreshLayout() {
    // Without a parent the width stays as it was, 100 from the constructor.
    if (mParent) {
        mWidth = mParent->mWidth;
    }
    int x = FIRST_TITLE_X;
    for (TopMenu& top : mItems) {
        std::string caption;
        int index = -1;
        int length = 0;
        parse_mnemonic(top.label, caption, index, length);
        int cw = 0;
        int ch = 0;
        // A caption that cannot be measured counts as 0 wide, so its title still gets the 24
        // pixels of padding and the titles after it keep their places.
        if (!GuiTextPainter::measure(mFont, caption, cw, ch)) {
            cw = 0;
        }
        top.x = x;
        top.w = cw + TITLE_PADDING;
        x += top.w;
    }
    // The bar asks for a render cache, so a changed layout must request a redraw.
    invalidate();
}

// The window's new size is not used directly: refreshLayout takes the width from the parent, and
// the bar's height and position stay as they are.
void GuiMenuBar::followWindowSize(SDL_Renderer*, int, int, int, int) {
    refreshLayout();
}

// ---------------------------------------------------------------------------------------
// Opening menus

bool GuiMenuBar::openTopMenuIndex(int index) {
    // hitTopIndex's -1 for a miss also ends here, so callers can pass its result straight in.
    if (index < 0 || index >= topCount() || !mParent || !mOwner || !mItems[index].menu) {
        return false;
    }
    // SDL text input is switched off before the menu takes the keyboard.
    SDL_StopTextInput();
    GuiMenu* menu = mItems[index].menu;
    GuiWindow* window = mOwner;
    // The destructor clears this flag again for a menu that is still open when the bar goes.
    menu->mPersistent = true;
    menu->mParent = window;
    // Only the title's offset is used for x, which matches the title's place only while the bar's
    // left edge is the window's, as the constructor places it at x 0.
    menu->mX = menu->mClientX = mItems[index].x;
    // Just below the bar: a bar at y 0, 25 pixels high, puts the menu at y 25. Absolute and client
    // coordinates are set to the same values.
    menu->mY = menu->mClientY = mY + mHeight;
    // Switching titles closes the previously open menu here, before the new one opens.
    window->closeAllPopups(false);
    // A reopened menu starts without the highlight of its last use, so that Return cannot
    // choose an item the user no longer sees as selected.
    menu->mHoveredItem = -1;
    // A submenu left open at the menu's last use is forgotten, so it is not treated as open again.
    menu->mOpenChild = nullptr;
    menu->invalidate();
    // The title is highlighted before the window shows the popup.
    setActiveIndex(index);
    window->openPopup(menu);
    return true;
}

// Compares labels with their "&" markers; only the first match is tried, so a failed open there is
// not retried on a later duplicate.
bool GuiMenuBar::openTopMenuLabel(const std::string& label) {
    for (int i = 0; i < topCount(); ++i) {
        if (mItems[i].label == label) {
            return openTopMenuIndex(i);
        }
    }
    return false;
}

bool GuiMenuBar::openTopMenuMnemonic(SDL_Keycode key) {
    std::string caption;
    int index = -1;
    int length = 0;
    // parse_mnemonic resets caption, index and length on each call, so nothing carries over from
    // the previous title.
    for (int i = 0; i < topCount(); ++i) {
        parse_mnemonic(mItems[i].label, caption, index, length);
        // Only one-byte mnemonics can match; one that spans several UTF-8 bytes never does.
        // "&File" gives caption "File", index 0, length 1, and opens on f or F; the first matching
        // title wins.
        if (index >= 0 && length == 1 &&
            SDL_tolower(static_cast<unsigned char>(caption[index])) == SDL_tolower(key)) {
            return openTopMenuIndex(i);
        }
    }
    return false;
}

bool GuiMenuBar::openNextTopMenu() {
    const int n = topCount();
    if (n == 0) {
        return false;
    }
    // Wraps around: with 3 titles, active 2 goes to 0, and none active starts at 0. A title
    // without a menu makes the open fail without skipping it.
    return openTopMenuIndex(mActiveIndex < 0 ? 0 : (mActiveIndex + 1) % n);
}

bool GuiMenuBar::openPrevTopMenu() {
    const int n = topCount();
    if (n == 0) {
        return false;
    }
    // Active 0 with 3 titles gives (0 - 1 + 3) % 3 = 2; none active starts at the last title.
    return openTopMenuIndex(mActiveIndex < 0 ? n - 1 : (mActiveIndex - 1 + n) % n);
}

void GuiMenuBar::setActiveIndex(int index) {
    // The index is not checked; hasOpenMenu and render treat an out-of-range value as no title.
    mActiveIndex = index;
    invalidate();
}

void GuiMenuBar::clearActive() {
    setActiveIndex(-1);
}

bool GuiMenuBar::hasOpenMenu() const {
    // A menu counts as open while it has a parent, which openTopMenuIndex sets when it opens the
    // menu.
    return mActiveIndex >= 0 && mActiveIndex < topCount() && mItems[mActiveIndex].menu &&
           mItems[mActiveIndex].menu->mParent;
}

int GuiMenuBar::hitTopIndex(int x, int y) const {
    // Coordinates are in the same space as mX and mY; cells are half-open, so a point on a cell's
    // right edge belongs to the next title.
    if (y < mY || y >= mY + mHeight) {
        return -1;
    }
    for (int i = 0; i < topCount(); ++i) {
        const int left = mX + mItems[i].x;
        if (x >= left && x < left + mItems[i].w) {
            return i;
        }
    }
    // Points right of the last title, or in a gap, hit nothing.
    return -1;
}

std::string GuiMenuBar::partAt(int x, int y) const {
    const int index = hitTopIndex(x, y);
    // Parts are named by their menus; a title without a menu gives an empty name, which partRect
    // refuses.
    return index >= 0 && mItems[index].menu ? mItems[index].menu->mName : std::string();
}

bool GuiMenuBar::partRect(const std::string& name, SDL_Rect& rect) const {
    // An empty name is refused so that it cannot match a menu that has no name.
    if (name.empty()) {
        return false;
    }
    for (const TopMenu& top : mItems) {
        if (top.menu && top.menu->mName == name) {
            // The part covers the title's cell over the bar's full height.
            rect = SDL_Rect{mX + top.x, mY, top.w, mHeight};
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Drawing and input

void GuiMenuBar::render(SDL_Renderer* renderer) {
    const SDL_Rect r = rect();
    // The bar is filled white whatever mColor holds.
    GuiFillRect(renderer, GUI_COLOR_WHITE, r);
    GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
    // A black line along the bottom row separates the bar from the window's content.
    SDL_RenderDrawLine(renderer, mX, mY + mHeight - 1, mX + mWidth - 1, mY + mHeight - 1);
    for (int i = 0; i < topCount(); ++i) {
        const TopMenu& top = mItems[i];
        const bool active = i == mActiveIndex;
        if (active) {
            const SDL_Rect cell{mX + top.x, mY, top.w, mHeight};
            GuiFillRect(renderer, GUI_COLOR_HIGHLIGHT, cell);
            GuiSetDrawColor(renderer, GUI_COLOR_HIGHLIGHT_EDGE);
            SDL_RenderDrawRect(renderer, &cell);
        }
        // Caption white on the highlight, black otherwise; drawMnemonicCaption centres it
        // vertically in the bar and underlines the mnemonic in black either way.
        drawMnemonicCaption(renderer, mFont, top.label, active ? GUI_COLOR_WHITE : GUI_COLOR_BLACK,
                            mX + top.x + CAPTION_INSET, mY, mHeight);
    }
}

// Every event the bar receives is noted in the debug output.
void GuiMenuBar::handleEvent(GuiEvent& ge) {
    if (ge.raw) {
        ZK_INFO("YEP");
    }
    GuiObject::handleEvent(ge);
}

void GuiMenuBar::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    // Hovering over titles does nothing while no menu is open; moving into a gap or off the bar
    // keeps the current menu.
    if (mActiveIndex >= 0) {
        const int index = hitTopIndex(e.x, e.y);
        if (index >= 0 && index != mActiveIndex) {
            openTopMenuIndex(index);
        }
    }
}

void GuiMenuBar::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    // The open menu takes the input from here on, the release included; a capture kept by
    // the bar would swallow the pointer's motion after the menu closes.
    if (openTopMenuIndex(hitTopIndex(e.x, e.y)) && mOwner) {
        mOwner->cancelMouseCapture();
    }
}

void GuiMenuBar::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    mIsPressed = false;
    // Restores the colour given at construction.
    mColor = mBaseColor;
    // The release is printed only when info-level debug output is on.
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        zkPrintLine(stdout, "MENU UP");
    }
}
