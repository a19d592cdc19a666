#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

// Where the rows and the scroll bars of a row view go, as plain data: which bars it needs,
// its client area, the clamped offsets, the rows in view and the row under a point. The
// list control computes its layout with it, and so can every control that shows rows of
// equal height (the area is then what is left below a header). No window is needed.
struct GuiRowGeometry {
    // Width of the vertical bar and height of the horizontal one.
    static constexpr int THICKNESS = 14;

    // A bar is needed when the content exceeds the room that the other bar would leave if it
    // were needed on its own; the offsets are clamped into the content.
    static GuiRowGeometry compute(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth,
                                  int scrollX, int scrollY);
    // The height of a row of text in font: its line skip (or its height, or 20 when the font
    // tells neither) and two pixels of air above and below; 20 without a font.
    static int textRowHeight(TTF_Font* font);

    int contentHeight() const;
    int maxScrollX() const;
    int maxScrollY() const;
    SDL_Rect client() const { return SDL_Rect{area.x, area.y, clientW, clientH}; }
    SDL_Rect verticalTrack() const { return SDL_Rect{area.x + clientW, area.y, THICKNESS, clientH}; }
    SDL_Rect horizontalTrack() const { return SDL_Rect{area.x, area.y + clientH, clientW, THICKNESS}; }
    // The square where the two bars meet.
    SDL_Rect corner() const { return SDL_Rect{area.x + clientW, area.y + clientH, THICKNESS, THICKNESS}; }
    // The rows that show in the client area, whole or in part; false when none does.
    bool rowsInView(int& first, int& last) const;
    // Top of a row in window coordinates.
    int rowTop(int row) const { return area.y + row * rowHeight - scrollY; }
    // The row at a window point in the client area (left and top edges included), or -1.
    int rowAt(int x, int y) const;
    // The offset that shows the whole row, starting from the current one: unchanged when the
    // row is in view, else the smallest move.
    int scrollToShow(int row) const;

    SDL_Rect area{};
    int rowHeight = 1;
    int rowCount = 0;
    int contentWidth = 0;
    bool vertical = false;
    bool horizontal = false;
    int clientW = 0;
    int clientH = 0;
    int scrollX = 0;
    int scrollY = 0;
};
