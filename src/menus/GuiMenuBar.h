#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "engine/IMenuBar.h"

class GuiMenu;

/// The row of menu titles at the top of a window. A click on a title opens its menu below
/// it; while one is open, crossing to another title switches menus. The bar owns the menus
/// given to it. It must be a direct child of its window and takes the window's width.
class GuiMenuBar : public GuiObject, public IMenuBar {
public:
    /// A title and its menu.
    struct TopMenu {
        std::string label;  ///< caption with "&" mnemonic markers
        GuiMenu* menu;      ///< the menu it opens, owned by the bar; may be null
        int x;              ///< left edge relative to the bar
        int w;              ///< width in pixels: the caption's and 12 pixels on each side
    };

    /// An empty bar, 25 pixels high at the top of its window, its titles drawn in font on
    /// white; color and label are kept but not drawn.
    GuiMenuBar(GuiObject* parent, int id, SDL_Color color, const std::string& label, TTF_Font* font);
    /// Deletes the menus; an open one is left to the window, which deletes it on closing.
    ~GuiMenuBar() override;

    /// Appends a title (with "&" mnemonic markers) and the menu it opens, which the bar then
    /// owns.
    void addTopMenu(const std::string& label, GuiMenu* menu);
    /// Closes every popup and opens the menu of title index below it. False for an index out
    /// of range, a title without a menu, or a bar not in a window.
    bool openTopMenuIndex(int index) override;
    /// Opens the menu of the first title that is exactly label ("&" markers included); false
    /// when there is none or it cannot open.
    bool openTopMenuLabel(const std::string& label);
    bool openTopMenuMnemonic(SDL_Keycode key) override;
    bool openNextTopMenu() override;
    bool openPrevTopMenu() override;
    /// Highlights title index (-1 for none) without opening or closing a menu.
    void setActiveIndex(int index);
    void clearActive() override;
    int activeIndex() const override { return mActiveIndex; }
    /// The highlighted title, whose menu is open, or -1.
    int getActiveIndex() const { return mActiveIndex; }
    /// Number of titles.
    int topCount() const { return static_cast<int>(mItems.size()); }
    int hitTopIndex(int x, int y) const override;
    bool hasOpenMenu() const override;

    const char* className() const override { return "GuiMenuBar"; }
    WindowEdge windowEdge() const override { return WindowEdge::Top; }
    bool wantsRenderCache() const override { return true; }
    bool partRect(const std::string& name, SDL_Rect& rect) const override;
    std::string partAt(int x, int y) const override;
    void render(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;
    /// While a menu is open, moving onto another title opens that title's menu.
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    /// A press on a title opens its menu, which then takes the mouse.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void refreshLayout() override;
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;

    /// The titles in the order of adding.
    std::vector<TopMenu> mItems;
    /// The label given at construction; not drawn.
    std::string mLabel;
    /// Cleared by a mouse release; the bar never sets it.
    bool mIsPressed = false;
    /// Font of the titles; not owned.
    TTF_Font* mFont;
    /// The colour given at construction; not drawn.
    SDL_Color mBaseColor;
    /// The highlighted title, whose menu is open, or -1 (setActiveIndex).
    int mActiveIndex = -1;
};
