#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "menus/GuiMenuItem.h"

// A vertical list of items shown as a popup of its window. Choosing an item sends
// GUI_CMD_MENU with the item's id and closes every popup; an item with a submenu opens a
// freshly built child menu at the right edge instead. The menus of a menu bar are
// persistent: closing only takes them out of the window. Submenus are destroyed on close.
class GuiMenu : public GuiObject {
public:
    GuiMenu(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
            const std::string& label, TTF_Font* font);
    ~GuiMenu() override;

    // Appends an item, which the menu then owns; returns it.
    GuiMenuItem* addItem(GuiMenuItem* item);
    // Deletes every item (submenu builders start with this).
    void clearItems();
    // Font line skip + 5, or 25 when that is below 1.
    int lineHeight() const;

    const char* className() const override { return "GuiMenu"; }
    bool wantsRenderCache() const override { return true; }
    bool isPersistentPopup() const override { return mPersistent; }
    bool partRect(const std::string& name, SDL_Rect& rect) const override;
    std::string partAt(int x, int y) const override;
    // A screenplay knows a menu command by the name of the item that sent it.
    std::string commandSourceName(int sourceId) const override;
    void render(SDL_Renderer* renderer) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void onMouseLeave() override;
    // The height follows the rows, so a menu can be hit as soon as it is in a window.
    void refreshLayout() override;

    std::string mLabel;
    bool mIsPressed = false;
    int mSelectedItem = -1;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    std::vector<GuiMenuItem*> mMenuItems;  // owned; null entries are skipped
    int mHoveredItem = -1;
    bool mPersistent = false;
    // Links between a menu and the submenu it opened. They are never followed while the
    // other side may be gone: a submenu is only ever open above its living parent.
    GuiMenu* mParentMenu = nullptr;
    int mParentIndex = -1;
    GuiMenu* mOpenChild = nullptr;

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
