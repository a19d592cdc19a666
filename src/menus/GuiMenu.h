#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "menus/GuiMenuItem.h"

/// A vertical list of items shown as a popup of its window. Choosing an item sends
/// GUI_CMD_MENU with the item's id and closes every popup; an item with a submenu opens a
/// freshly built child menu at the right edge instead. The menus of a menu bar are
/// persistent: closing only takes them out of the window. Submenus are destroyed on close.
///
/// The pointer highlights the row under it and opens its submenu; a press chooses. Keys:
/// Up and Down move the highlight (wrapping); Return, Space and Enter choose the highlighted
/// item or open its submenu; Right opens its submenu (in a top menu without one, the menu
/// bar's next menu); Left closes this submenu (in a top menu, opens the bar's previous
/// menu); Escape closes every popup; an item's mnemonic letter, without Ctrl or Alt, chooses
/// it or opens its submenu.
class GuiMenu : public GuiObject {
public:
    /// An empty menu at x, y (window coordinates), width pixels wide; its height follows the
    /// rows. color is its background, font draws the captions; label is kept but not drawn.
    GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
            const std::string& label, TTF_Font* font);
    /// Deletes the items.
    ~GuiMenu() override;

    /// Appends an item, which the menu then owns; returns it.
    GuiMenuItem* addItem(GuiMenuItem* item);
    /// Deletes every item (submenu builders start with this).
    void clearItems();
    /// Height of a row in pixels: the font's line skip + 5, or 25 when that is below 1.
    int lineHeight() const;

    const char* className() const override { return "GuiMenu"; }
    bool wantsRenderCache() const override { return true; }
    bool isPersistentPopup() const override { return mPersistent; }
    bool partRect(const std::string& name, SDL_Rect& rect) const override;
    std::string partAt(int x, int y) const override;
    /// A screenplay knows a menu command by the name of the item that sent it.
    std::string commandSourceName(int sourceId) const override;
    void render(SDL_Renderer* renderer) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    /// Any mouse button on an item without a submenu chooses it.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    /// Moves the highlight, chooses, opens and closes submenus as the class describes.
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void onMouseLeave() override;
    /// The height follows the rows, so a menu can be hit as soon as it is in a window.
    void refreshLayout() override;

    /// The label given at construction; not drawn.
    std::string mLabel;
    /// Cleared by a mouse release; the menu never sets it.
    bool mIsPressed = false;
    /// Not used by the menu; stays -1.
    int mSelectedItem = -1;
    /// Font of the captions; not owned.
    TTF_Font* mFont;
    /// Background colour.
    SDL_Color mBaseColor;
    std::vector<GuiMenuItem*> mMenuItems;  ///< the rows; owned; null entries are skipped
    /// The highlighted row (by pointer or arrow keys), -1 for none.
    int mHoveredItem = -1;
    /// Set by the menu bar for its menus: closing takes the menu out of the window instead of
    /// destroying it.
    bool mPersistent = false;
    /// Links between a menu and the submenu it opened: the parent menu and the row that
    /// opened this one (null and -1 for a top menu), and the submenu open now (null for none).
    /// They are never followed while the other side may be gone: a submenu is only ever open
    /// above its living parent.
    /// @{
    GuiMenu* mParentMenu = nullptr;
    int mParentIndex = -1;
    GuiMenu* mOpenChild = nullptr;
    /// @}

private:
    int rowHeight() const;
    int rowCount() const { return static_cast<int>(mMenuItems.size()); }
    int rowAt(int y) const;
    bool onMnemonic(SDL_Keycode key);
    void moveHighlight(int row);
    void activateRow(int row, bool byKeyboard);
    void openSubmenu(int row, bool byKeyboard);
    void choose(int row);
    void closeSubmenus();
    void renderRow(SDL_Renderer* renderer, int row);
};
