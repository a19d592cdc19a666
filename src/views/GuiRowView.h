#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include "core/GuiObject.h"
#include "views/GuiRowScroller.h"

/// What the list and the tree share: rows of one height in an area that scrolls, with bars
/// that appear when needed, wheel scrolling and thumb dragging (GuiRowScroller), one selected
/// row, and the colours of rows and selection. A subclass names the number of rows, their
/// width and where they lie, and draws them.
class GuiRowView : public GuiObject {
public:
    /// Width of the vertical scroll bar and height of the horizontal one, in pixels.
    static constexpr int SCROLLBAR_THICKNESS = GuiRowGeometry::THICKNESS;

    // Scrolling and geometry, in pixels and window coordinates.
    /// Scrolls to the first row, keeping the horizontal offset.
    void scrollToTop();
    /// Vertical offset of the rows.
    int getScrollY() const { return rows().scrollY; }
    /// Horizontal offset of the rows.
    int getScrollX() const { return rows().scrollX; }
    /// Whether the vertical bar shows (the rows are taller than their area).
    bool isVScrollVisible() const { return rows().vertical; }
    /// Whether the horizontal bar shows (the rows are wider than their area).
    bool isHScrollVisible() const { return rows().horizontal; }
    /// The vertical bar's thumb, meaningful while the bar shows.
    SDL_Rect getVScrollThumbRect() const;
    /// Height of a row.
    int getLineHeight() const { return mLineHeight; }

    // GuiObject.
    bool acceptsFocus() const override { return true; }
    bool wantsRenderCache() const override { return true; }
    /// Its background fills the whole rectangle; opaque when that colour is.
    bool isOpaque() const override { return mBgColor.a == 255; }
    bool wantsMouseWheel() const override { return true; }
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseWheel(GuiEvent& ge, const SDL_MouseWheelEvent& e) override;
    void refreshLayout() override;

protected:
    /// A view at x, y (pixels in the window), width by height, filled with color, its texts
    /// drawn in font (not owned; without a font no text is drawn).
    GuiRowView(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
               TTF_Font* font);

    /// Number of rows.
    virtual int rowCount() const = 0;
    /// Width of the rows' content, in pixels.
    virtual int contentWidth() const = 0;
    /// Where the rows and the bars lie, in window coordinates: by default the whole view.
    virtual SDL_Rect rowArea() const { return rect(); }

    /// The geometry, laid out again first when content or size changed since the last time.
    const GuiRowGeometry& rows() const;
    /// The bars, laid out as rows() does.
    GuiRowScroller& scroller();
    /// Marks the layout for renewal at the next look at the geometry (content changed).
    void layoutChanged() const { mLayoutDirty = true; }
    /// Scrolls the least that shows a row whole; nothing for a row outside the rows.
    void scrollRowIntoView(int row);
    /// A press on a bar: starts a drag or pages. False when the press is not on a bar.
    bool pressOnBars(const SDL_MouseButtonEvent& e);
    /// Rows that Page Up and Page Down move by: as many as the area shows, at least one.
    int pageRows() const;

    SDL_Color mBgColor;                    ///< Background of the view and of its rows.
    SDL_Color mFgColor{0, 0, 0, 255};      ///< Text of a row.
    SDL_Color mSelBg{0, 120, 215, 255};    ///< Background of the selected row.
    SDL_Color mSelFg{255, 255, 255, 255};  ///< Text of the selected row.
    TTF_Font* mFont;                       ///< Not owned; without a font no text is drawn.
    int mLineHeight = 20;                  ///< Height of a row, from the font.
    int mSelectedIndex = -1;               ///< The selected item, -1 for none.

private:
    void updateRowHeight();

    // Changes only mark the layout dirty; whoever reads the geometry lays it out.
    mutable bool mLayoutDirty = true;
    mutable GuiRowScroller mScroller;
};
