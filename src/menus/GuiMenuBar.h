#pragma once

#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "engine/IMenuBar.h"

class GuiMenu;

// The row of menu titles at the top of a window. A click on a title opens its menu below
// it; while one is open, crossing to another title switches menus. The bar owns the menus
// given to it. It must be a direct child of its window and takes the window's width.
class GuiMenuBar : public GuiObject, public IMenuBar {
public:
    struct TopMenu {
        std::string label;  // caption with "&" mnemonic markers
        GuiMenu* menu;
        int x;  // left edge relative to the bar
        int w;
    };

    GuiMenuBar(GuiObject* parent, int id, SDL_Color color, const std::string& label, TTF_Font* font);
    ~GuiMenuBar() override;

    void addTopMenu(const std::string& label, GuiMenu* menu);
    bool openTopMenuIndex(int index) override;
    bool openTopMenuLabel(const std::string& label);
    bool openTopMenuMnemonic(SDL_Keycode key) override;
    bool openNextTopMenu() override;
    bool openPrevTopMenu() override;
    void setActiveIndex(int index);
    void clearActive() override;
    int activeIndex() const override { return mActiveIndex; }
    int getActiveIndex() const { return mActiveIndex; }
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
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void refreshLayout() override;
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;

    std::vector<TopMenu> mItems;
    std::string mLabel;
    bool mIsPressed = false;
    TTF_Font* mFont;
    SDL_Color mBaseColor;
    int mActiveIndex = -1;
};
