#pragma once

#include <SDL.h>

#include "controls/GuiScrollArea.h"
#include "layout/GuiContainer.h"

/// Shows a larger virtual area through a viewport with a vertical and a horizontal scroll
/// bar, each shown only while needed; scrolling moves the children. The virtual size is the
/// sizer's minimum when there is a sizer, else set by the application. The wheel scrolls it
/// unless a child under the pointer scrolls by itself; a click on a bar's track scrolls by a
/// viewport, and the thumbs can be dragged. Scrolling reports nothing.
class GuiScrolledPanel : public GuiContainer, public GuiScrollArea {
public:
    /// Width of the scroll bars in pixels.
    static constexpr int SCROLLBAR_THICKNESS = 14;
    static constexpr int WHEEL_STEP = 40;  ///< pixels per wheel notch

    /// An empty panel filled with color, its virtual size that of the panel.
    GuiScrolledPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);

    /// Takes the virtual size from the sizer, shows the bars that are needed, re-clamps the
    /// scroll position and lays the children out over the virtual area.
    void layout() override;
    /// Sets the size of the virtual area in pixels (negative values become 0) and lays out;
    /// with a sizer, the sizer's minimum replaces it.
    void setVirtualSize(int w, int h);
    /// Width of the virtual area in pixels.
    int getVirtualWidth() const { return mVirtualWidth; }
    /// Height of the virtual area in pixels.
    int getVirtualHeight() const { return mVirtualHeight; }
    /// Scrolls as near to (x, y) as the virtual size allows.
    void scrollTo(int x, int y);
    /// How far the viewport is scrolled from the virtual area's left edge, in pixels.
    int getScrollX() const { return mScrollX; }
    /// How far the viewport is scrolled from the virtual area's top edge, in pixels.
    int getScrollY() const { return mScrollY; }
    /// The vertical bar is shown.
    bool isVScrollVisible() const { return mVScroll.visible; }
    /// The horizontal bar is shown.
    bool isHScrollVisible() const { return mHScroll.visible; }
    /// Window rectangle of the vertical bar's thumb as last laid out; meaningful while the
    /// bar is shown.
    SDL_Rect getVScrollThumbRect() const { return mVScroll.thumbRect(); }
    /// Window rectangle of the horizontal bar's thumb as last laid out; meaningful while the
    /// bar is shown.
    SDL_Rect getHScrollThumbRect() const { return mHScroll.thumbRect(); }
    /// The part of the panel that shows content: the panel less the visible bars.
    /// @{
    int viewportWidth() const { return mVScroll.visible ? mWidth - SCROLLBAR_THICKNESS : mWidth; }
    int viewportHeight() const { return mHScroll.visible ? mHeight - SCROLLBAR_THICKNESS : mHeight; }
    /// @}

    bool wantsMouseWheel() const override { return true; }
    GuiObject* wheelTargetAt(int x, int y) override;
    const char* className() const override { return "GuiScrolledPanel"; }
    bool repaintsOnInvalidate() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void handleEvent(GuiEvent& ge) override;

    /// Size of the virtual area in pixels (setVirtualSize, or the sizer's minimum).
    /// @{
    int mVirtualWidth;
    int mVirtualHeight;
    /// @}
    /// The scroll position (getScrollX, getScrollY); change it through scrollTo.
    /// @{
    int mScrollX = 0;
    int mScrollY = 0;
    /// @}

protected:
    GuiObject* childAt(int x, int y) const override;
    SDL_Point contentOrigin() const override { return SDL_Point{mX - mScrollX, mY - mScrollY}; }

private:
    bool inViewport(int x, int y) const;
    void updateScrollbars();
    void clampAndApplyScroll(int x, int y);
};
