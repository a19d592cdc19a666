#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

#include "controls/GuiScrollBar.h"
#include "core/GuiObject.h"

// A single-column list of text items with one selected item, scroll bars that appear when
// needed, wheel scrolling and thumb dragging. It sends no commands: owners read the
// selection. There is no keyboard handling.
class GuiListCtrl : public GuiObject {
public:
    struct Item {
        int id;
        std::string label;
    };
    static constexpr int SCROLLBAR_THICKNESS = 14;

    GuiListCtrl(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                TTF_Font* font);

    int addItem(int id, const std::string& label);
    void clear();
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    const Item* getItem(int index) const;
    const Item* getSelectedItem() const { return getItem(mSelectedIndex); }
    int getSelectedIndex() const { return mSelectedIndex; }
    int getSelectedId() const;
    void setSelectedIndex(int index);
    void scrollToTop();
    void ensureSelectionVisible();
    int getScrollY() const { return mScrollY; }
    bool isVScrollVisible() const { return mVScroll.visible; }
    bool isHScrollVisible() const { return mHScroll.visible; }
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    int getLineHeight() const { return mLineHeight; }
    int hitTestItemIndex(int x, int y) const;

    const char* className() const override { return "GuiListCtrl"; }
    bool wantsRenderCache() const override { return true; }
    bool wantsMouseWheel() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void refreshLayout() override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

private:
    void updateRowHeight();
    void updateScrollbarsLayout();
    int clientWidth() const { return mWidth - (mVScroll.visible ? SCROLLBAR_THICKNESS : 0); }
    int clientHeight() const { return mHeight - (mHScroll.visible ? SCROLLBAR_THICKNESS : 0); }

    int mContentWidth = 0;
    int mContentHeight = 0;
    bool mLayoutDirty = true;
    std::vector<Item> mItems;
    SDL_Color mBgColor;
    SDL_Color mFgColor{0, 0, 0, 255};
    SDL_Color mSelBg{0, 120, 215, 255};
    SDL_Color mSelFg{255, 255, 255, 255};
    TTF_Font* mFont;
    int mLineHeight = 20;
    int mScrollX = 0;
    int mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, GuiScrollBar::DEFAULT_MIN_THUMB};
    int mSelectedIndex = -1;
};
