/*
 * Implements a popup menu: rows of equal height with a pointer or keyboard highlight, mnemonics
 * and nested submenus. A submenu is a new GuiMenu that the item's builder fills and that is pushed
 * onto the owner window's popup stack. The opening menu records the child in mOpenChild, and the
 * child records its parent and row. Opening another submenu, moving the highlight by key or
 * leaving the rows closes the popups above this menu. Choosing an item dispatches GUI_CMD_MENU
 * first and then closes all popups.
 */
#include "menus/GuiMenu.h"

#include <algorithm>

#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"
#include "engine/IMenuBar.h"
#include "menus/GuiMnemonic.h"

namespace {

// Left inset of the captions in pixels.
constexpr int TEXT_INSET = 8;
// Every submenu gets this fixed width, whatever its captions.
constexpr int SUBMENU_WIDTH = 240;
// Submenus overlap their parent by this much, so the pointer never crosses a gap.
constexpr int SUBMENU_OVERLAP = 2;

bool isActivationKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_SPACE || key == SDLK_KP_ENTER;
}

}  // namespace

GuiMenu::GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                 const std::string& label, TTF_Font* font)
    : GuiObject(parent, id, x, y, width, height, color), mLabel(label), mFont(font), mBaseColor(color) {}

GuiMenu::~GuiMenu() {
    // The items are owned and freed here; the open child menu is not touched.
    clearItems();
}

GuiMenuItem* GuiMenu::addItem(GuiMenuItem* item) {
    mMenuItems.push_back(item);
    return item;
}

void GuiMenu::clearItems() {
    for (GuiMenuItem* item : mMenuItems) {
        delete item;
    }
    mMenuItems.clear();
}

int GuiMenu::lineHeight() const {
    const int lh = mFont ? TTF_FontLineSkip(mFont) + 5 : 0;
    // Without a font, lh is 0 and the fallback of 25 applies.
    return lh < 1 ? 25 : lh;
}

int GuiMenu::rowHeight() const {
    // rowAt and the drawing code divide and multiply by this value.
    return std::max(1, lineHeight());
}

void GuiMenu::refreshLayout() {
    // Null entries count as rows too; for example, 4 items at 25 pixels give a height of 100.
    mHeight = rowCount() * rowHeight();
}

std::string GuiMenu::commandSourceName(int sourceId) const {
    // The menu's own name is the fallback; when several items share the id, the last of them wins.
    std::string name = mName;
    for (const GuiMenuItem* item : mMenuItems) {
        if (item && item->mId == sourceId) {
            name = item->mName;
        }
    }
    return name;
}

std::string GuiMenu::partAt(int x, int y) const {
    const int row = contains(x, y) ? rowAt(y) : -1;
    // A row holding a null item, or a point off the rows, gives an empty name.
    return row >= 0 && mMenuItems[row] ? mMenuItems[row]->mName : std::string();
}

bool GuiMenu::partRect(const std::string& name, SDL_Rect& rect) const {
    if (name.empty()) {
        return false;
    }
    for (int i = 0; i < rowCount(); ++i) {
        const GuiMenuItem* item = mMenuItems[i];
        if (item && item->mName == name) {
            const int lh = rowHeight();
            // The rectangle spans the full menu width at the row's offset; the first item with the
            // name wins.
            rect = SDL_Rect{mX, mY + i * lh, mWidth, lh};
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiMenu::render(SDL_Renderer* renderer) {
    if (!renderer) {
        return;
    }
    // The height is recomputed on every draw, so rows added since the last layout are covered.
    refreshLayout();
    const SDL_Rect r = rect();
    GuiFillRect(renderer, mBaseColor, r);
    if (mHeight > 0) {
        GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
        // The bottom border lies on the last pixel row of the menu.
        SDL_RenderDrawLine(renderer, mX, mY + mHeight - 1, mX + mWidth - 1, mY + mHeight - 1);
    }
    if (mHoveredItem >= 0 && mHoveredItem < rowCount()) {
        const int lh = rowHeight();
        const int top = mY + mHoveredItem * lh;
        // The highlight band is inset one pixel on the left and right and gets edge lines on its
        // top and bottom pixel rows.
        const SDL_Rect band{mX + 1, top, mWidth - 2, lh};
        GuiFillRect(renderer, GUI_COLOR_HIGHLIGHT, band);
        GuiSetDrawColor(renderer, GUI_COLOR_HIGHLIGHT_EDGE);
        SDL_RenderDrawLine(renderer, band.x, top, band.x + band.w - 1, top);
        SDL_RenderDrawLine(renderer, band.x, top + lh - 1, band.x + band.w - 1, top + lh - 1);
    }
    for (int i = 0; i < rowCount(); ++i) {
        if (mMenuItems[i]) {
            renderRow(renderer, i);
        }
    }
}

void GuiMenu::renderRow(SDL_Renderer* renderer, int row) {
    const GuiMenuItem* item = mMenuItems[row];
    const int lh = rowHeight();
    const int top = mY + row * lh;
    drawMnemonicCaption(renderer, mFont, item->mLabel,
                        row == mHoveredItem ? GUI_COLOR_WHITE : GUI_COLOR_BLACK, mX + TEXT_INSET, top, lh);
    if (item->mHasSubmenu) {
        // A right-pointing chevron near the right edge, its tip on the row's vertical centre,
        // marks an item with a submenu.
        const int ax = mX + mWidth - 9;
        const int ay = top + lh / 2;
        GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
        SDL_RenderDrawLine(renderer, ax - 6, ay - 4, ax - 1, ay);
        SDL_RenderDrawLine(renderer, ax - 6, ay + 4, ax - 1, ay);
    }
}

// ---------------------------------------------------------------------------------------
// Input

void GuiMenu::onMouseLeave() {
    mHoveredItem = -1;
    invalidate();
}

int GuiMenu::rowAt(int y) const {
    // An empty menu, or a point above or below the menu's span, has no row.
    if (rowCount() == 0 || y < mY || y >= mY + mHeight) {
        return -1;
    }
    // The clamp keeps the index valid when mHeight was laid out for more rows, or a different row
    // height, than there are now.
    return std::clamp((y - mY) / rowHeight(), 0, rowCount() - 1);
}

void GuiMenu::closeSubmenus() {
    if (mOwner) {
        mOwner->closePopupsAfter(this);
    }
    mOpenChild = nullptr;
}

void GuiMenu::onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) {
    const int row = rowAt(e.y);
    // With the pointer off the rows, open submenus close (except in an empty menu) and the
    // highlight clears.
    if (row < 0) {
        if (rowCount() > 0) {
            closeSubmenus();
        }
        mHoveredItem = -1;
        invalidate();
        return;
    }
    // Motion within the same row does nothing, so a submenu is not rebuilt on every motion.
    if (row == mHoveredItem) {
        return;
    }
    mHoveredItem = row;
    invalidate();
    const GuiMenuItem* item = mMenuItems[row];
    if (item && item->mHasSubmenu) {
        // A submenu opened by hover gets no highlighted first row.
        openSubmenu(row, false);
    } else {
        closeSubmenus();
    }
}

void GuiMenu::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) {
    const int row = rowAt(e.y);
    // Rows with a submenu open on hover, so a press on them does nothing.
    if (row < 0 || !mMenuItems[row] || mMenuItems[row]->mHasSubmenu) {
        return;
    }
    choose(row);
}

void GuiMenu::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent&) {
    mIsPressed = false;
    // Any release resets the pressed flag and the colour, even one off the rows.
    mColor = mBaseColor;
}

void GuiMenu::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    const SDL_Keysym& key = e.keysym;
    if (rowCount() == 0) {
        return;
    }
    // Mnemonics are tried first, and only without Ctrl, Alt or GUI held; a match consumes the key.
    if (!(key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) && onMnemonic(key.sym)) {
        return;
    }
    const int n = rowCount();
    // The menu bar, if any, takes Left and Right in a top menu.
    IMenuBar* bar = mOwner ? mOwner->findMenuBar() : nullptr;
    if (isActivationKey(key.sym)) {
        if (mHoveredItem >= 0 && mHoveredItem < n) {
            activateRow(mHoveredItem, true);
        }
        return;
    }
    switch (key.sym) {
        case SDLK_ESCAPE:
            if (mOwner) {
                mOwner->closeAllPopups(true);
            }
            mOpenChild = nullptr;
            mHoveredItem = -1;
            invalidate();
            break;
        case SDLK_DOWN:
            // Example with 3 rows: Down goes from no highlight or row 2 to row 0, and from row 0
            // to row 1.
            moveHighlight(mHoveredItem < 0 || mHoveredItem >= n - 1 ? 0 : mHoveredItem + 1);
            break;
        case SDLK_UP:
            // Up goes from no highlight, row 0 or an out-of-range value to the last row, n - 1.
            moveHighlight(mHoveredItem <= 0 || mHoveredItem >= n ? n - 1 : mHoveredItem - 1);
            break;
        case SDLK_RIGHT:
            if (mHoveredItem >= 0 && mHoveredItem < n && mMenuItems[mHoveredItem] &&
                mMenuItems[mHoveredItem]->mHasSubmenu) {
                openSubmenu(mHoveredItem, true);
            } else if (!mParentMenu && bar) {
                bar->openNextTopMenu();
            }
            break;
        case SDLK_LEFT:
            if (mParentMenu) {
                // The parent lies below this submenu on the popup stack, so it is alive.
                if (mParentMenu->mOpenChild == this) {
                    // The link is cleared before closing, so the parent does not keep pointing at
                    // the submenu being closed.
                    mParentMenu->mOpenChild = nullptr;
                }
                // Closing down to the parent, not just the top popup: this submenu may hold
                // the keys (the pointer rests on it) while a submenu of its own is open.
                if (mOwner) {
                    mOwner->closePopupsAfter(mParentMenu);
                }
            } else if (bar) {
                bar->openPrevTopMenu();
            }
            break;
        default:
            break;
    }
}

bool GuiMenu::onMnemonic(SDL_Keycode key) {
    std::string caption;
    int index = -1;
    int length = 0;
    for (int i = 0; i < rowCount(); ++i) {
        if (!mMenuItems[i]) {
            continue;
        }
        // Items whose parsed index is negative have no mnemonic and are skipped; letters compare
        // case-insensitively.
        parse_mnemonic(mMenuItems[i]->mLabel, caption, index, length);
        if (index < 0 || SDL_tolower(static_cast<unsigned char>(caption[index])) != SDL_tolower(key)) {
            continue;
        }
        if (!mMenuItems[i]->mHasSubmenu) {
            choose(i);
        } else {
            openSubmenu(i, false);  // only in a window
            // The opened row becomes the highlight, as a pointer hover would make it.
            mHoveredItem = i;
            invalidate();
        }
        // Only the first matching item acts.
        return true;
    }
    return false;
}

void GuiMenu::moveHighlight(int row) {
    mHoveredItem = row;
    // Every highlight move by key closes the open submenus; Right or Return opens one again.
    closeSubmenus();
    invalidate();
}

void GuiMenu::activateRow(int row, bool byKeyboard) {
    const GuiMenuItem* item = mMenuItems[row];
    if (!item) {
        return;
    }
    if (item->mHasSubmenu) {
        openSubmenu(row, byKeyboard);
    } else {
        choose(row);
    }
}

void GuiMenu::openSubmenu(int row, bool byKeyboard) {
    if (!mOwner) {
        return;
    }
    // A submenu already open from this menu is closed before the new one takes its place.
    mOwner->closePopupsAfter(this);
    const int lh = rowHeight();
    // The child's top lines up with the opening row and overlaps this menu's right edge; its
    // height starts at 0 and follows its rows.
    auto* child = new GuiMenu(mOwner, -1, mX + mWidth - SUBMENU_OVERLAP, mY + row * lh, SUBMENU_WIDTH, 0,
                              mBaseColor, "submenu", mFont);
    child->mParentMenu = this;
    child->mParentIndex = row;
    if (const GuiMenuItem* item = mMenuItems[row]; item && item->mBuildSubmenu) {
        // The item's builder fills the fresh child; without a builder, the submenu stays empty.
        item->mBuildSubmenu(*child);
    }
    mOwner->openPopup(child);
    mOpenChild = child;
    // Opening by keyboard highlights the first row so the arrows and Return work at once; an empty
    // submenu gets no highlight.
    if (byKeyboard && child->rowCount() > 0) {
        child->mHoveredItem = 0;
        child->invalidate();
    }
}

void GuiMenu::choose(int row) {
    const int id = mMenuItems[row]->mId;
    if (mOwner) {
        // The command goes out first: the application sees the menu and its items intact.
        mOwner->dispatchCommand(GUI_CMD_MENU, id, 0, this);
        mOwner->closeAllPopups(true);
    }
    // Clearing the link and the highlight lets a persistent menu show no stale highlight when it
    // is opened again.
    mOpenChild = nullptr;
    mHoveredItem = -1;
    invalidate();
}
