#pragma once

#include <SDL.h>

#include "controls/GuiScrollBar.h"
#include "layout/GuiContainer.h"

// Shows a larger virtual area through a viewport with a vertical and a horizontal scroll
// bar, each shown only while needed; scrolling moves the children. The virtual size is the
// sizer's minimum when there is a sizer, else set by the application.
class GuiScrolledPanel : public GuiContainer {
public:
    static constexpr int SCROLLBAR_THICKNESS = 14;
    static constexpr int WHEEL_STEP = 40;  // pixels per wheel notch

    GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);

    // Takes the virtual size from the sizer, shows the bars that are needed, re-clamps the
    // scroll position and lays the children out over the virtual area.
    void layout() override;
    void setVirtualSize(int w, int h);
    int getVirtualWidth() const { return mVirtualWidth; }
    int getVirtualHeight() const { return mVirtualHeight; }
    // Scrolls as near to (x, y) as the virtual size allows.
    void scrollTo(int x, int y);
    int getScrollX() const { return mScrollX; }
    int getScrollY() const { return mScrollY; }
    bool isVScrollVisible() const { return mVScroll.visible; }
    bool isHScrollVisible() const { return mHScroll.visible; }
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    SDL_Rect getHScrollThumbRect() const { return mHScroll.thumbRect(); }
    // The part of the panel that shows content: the panel less the visible bars.
    int viewportWidth() const { return mVScroll.visible ? mWidth - SCROLLBAR_THICKNESS : mWidth; }
    int viewportHeight() const { return mHScroll.visible ? mHeight - SCROLLBAR_THICKNESS : mHeight; }

    bool wantsMouseWheel() const override { return true; }
    GuiObject* wheelTargetAt(int x, int y) override;
    const char* className() const override { return "GuiScrolledPanel"; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;

    int mVirtualWidth;
    int mVirtualHeight;
    int mScrollX = 0;
    int mScrollY = 0;
    GuiScrollBar mVScroll{GuiScrollBar::Vertical, GuiScrollBar::DEFAULT_MIN_THUMB};
    GuiScrollBar mHScroll{GuiScrollBar::Horizontal, GuiScrollBar::DEFAULT_MIN_THUMB};

protected:
    GuiObject* childAt(int x, int y) const override;
    SDL_Point contentOrigin() const override { return SDL_Point{mX - mScrollX, mY - mScrollY}; }

private:
    bool inViewport(int x, int y) const;
    void updateScrollbars();
    void clampAndApplyScroll(int x, int y);
    bool pressOnBars(int px, int py);
    bool dragBars(int px, int py);
};
