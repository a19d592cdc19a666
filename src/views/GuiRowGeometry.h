#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

/// Where the rows and the scroll bars of a row view go, as plain data: which bars it needs,
/// its client area, the clamped offsets, the rows in view and the row under a point. The
/// list control computes its layout with it, and so can every control that shows rows of
/// equal height (the area is then what is left below a header). No window is needed. All
/// positions and sizes are in pixels, in window coordinates.
struct GuiRowGeometry {
    /// Width of the vertical bar and height of the horizontal one.
    static constexpr int THICKNESS = 14;

    /// The layout of rowCount rows of rowHeight pixels, contentWidth wide, in area, scrolled
    /// by scrollX and scrollY. A bar is needed when the content exceeds the room that the
    /// other bar would leave if it were needed on its own; the offsets are clamped into the
    /// content.
    static GuiRowGeometry compute(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth,
                                  int scrollX, int scrollY);
    /// The height of a row of text in font: its line skip (or its height, or 20 when the font
    /// tells neither) and two pixels of air above and below; 20 without a font.
    static int textRowHeight(TTF_Font* font);

    /// Height of all rows together, stopping at INT_MAX.
    int contentHeight() const;
    /// Largest horizontal offset: how far the content is wider than the client area, or 0.
    int maxScrollX() const;
    /// Largest vertical offset: how far the content is taller than the client area, or 0.
    int maxScrollY() const;
    /// The area the rows show in: area less the bars.
    SDL_Rect client() const { return SDL_Rect{area.x, area.y, clientW, clientH}; }
    /// The vertical bar's track, right of the client area.
    SDL_Rect verticalTrack() const { return SDL_Rect{area.x + clientW, area.y, THICKNESS, clientH}; }
    /// The horizontal bar's track, below the client area.
    SDL_Rect horizontalTrack() const { return SDL_Rect{area.x, area.y + clientH, clientW, THICKNESS}; }
    /// The square where the two bars meet.
    SDL_Rect corner() const { return SDL_Rect{area.x + clientW, area.y + clientH, THICKNESS, THICKNESS}; }
    /// The rows that show in the client area, whole or in part, from first to last; false
    /// when none does.
    bool rowsInView(int& first, int& last) const;
    /// Top of a row in window coordinates.
    int rowTop(int row) const { return area.y + row * rowHeight - scrollY; }
    /// The row at a window point in the client area (left and top edges included), or -1.
    int rowAt(int x, int y) const;
    /// The offset that shows the whole row, starting from the current one: unchanged when the
    /// row is in view, else the smallest move.
    int scrollToShow(int row) const;

    SDL_Rect area{};          ///< The whole area given, bars included.
    int rowHeight = 1;        ///< Height of a row, at least 1.
    int rowCount = 0;         ///< Number of rows, at least 0.
    int contentWidth = 0;     ///< Width of the widest row, at least 0.
    bool vertical = false;    ///< The vertical bar is needed.
    bool horizontal = false;  ///< The horizontal bar is needed.
    int clientW = 0;          ///< Width of the client area.
    int clientH = 0;          ///< Height of the client area.
    int scrollX = 0;          ///< Horizontal offset, 0 to maxScrollX().
    int scrollY = 0;          ///< Vertical offset, 0 to maxScrollY().
};
