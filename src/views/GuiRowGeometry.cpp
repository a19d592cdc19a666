/*
 * Computes the layout of a scrolling view of equal-height rows as a plain value. compute clamps
 * its inputs, asks GuiScrollArea which bars are needed, takes their thickness off the area to get
 * the client area, then clamps both offsets into the content. The queries read only the fields
 * that compute sets.
 */
#include "views/GuiRowGeometry.h"

#include <algorithm>
#include <climits>

#include "controls/GuiScrollArea.h"

GuiRowGeometry GuiRowGeometry::compute(const SDL_Rect& area, int rowHeight, int rowCount, int contentWidth,
                                       int scrollX, int scrollY) {
    GuiRowGeometry g;
    g.area = area;
    // At least 1 keeps the divisions in rowsInView and rowAt from dividing by zero.
    g.rowHeight = std::max(1, rowHeight);
    g.rowCount = std::max(0, rowCount);
    g.contentWidth = std::max(0, contentWidth);
    const int T = THICKNESS;
    const int contentH = g.contentHeight();
    const GuiScrollArea::Bars bars = GuiScrollArea::barsNeeded(area.w, area.h, g.contentWidth, contentH, T);
    g.vertical = bars.vertical;
    g.horizontal = bars.horizontal;
    g.clientW = area.w - (g.vertical ? T : 0);
    g.clientH = area.h - (g.horizontal ? T : 0);
    // Clamped only after clientW and clientH are known, since the limits depend on them. For
    // example, 100 rows of 20 in a 300-pixel client give a maxScrollY of 1700.
    g.scrollX = std::clamp(scrollX, 0, g.maxScrollX());
    g.scrollY = std::clamp(scrollY, 0, g.maxScrollY());
    return g;
}

int GuiRowGeometry::textRowHeight(TTF_Font* font) {
    if (!font) {
        return 20;
    }
    int h = TTF_FontLineSkip(font);
    if (h < 1) {
        h = TTF_FontHeight(font);
    }
    if (h < 1) {
        h = 20;
    }
    return h + 4;
}

int GuiRowGeometry::contentHeight() const {
    // Beyond about 89 million rows of 24 pixels the height no longer fits; it stops there.
    const long long h = static_cast<long long>(rowCount) * rowHeight;
    return static_cast<int>(std::min<long long>(h, INT_MAX));
}

int GuiRowGeometry::maxScrollX() const {
    return std::max(0, contentWidth - clientW);
}

int GuiRowGeometry::maxScrollY() const {
    return std::max(0, contentHeight() - clientH);
}

bool GuiRowGeometry::rowsInView(int& first, int& last) const {
    if (rowCount == 0 || clientH <= 0 || clientW <= 0) {
        return false;
    }
    first = scrollY / rowHeight;
    // With scrollY 30, rowHeight 20 and clientH 50, rows 1 to 3 show. The -1 keeps out a row that
    // starts exactly at the bottom edge.
    last = std::min((scrollY + clientH - 1) / rowHeight, rowCount - 1);
    return first <= last;
}

int GuiRowGeometry::rowAt(int x, int y) const {
    const SDL_Point p{x, y};
    const SDL_Rect c = client();
    if (!SDL_PointInRect(&p, &c)) {
        return -1;
    }
    const int row = (scrollY + (y - area.y)) / rowHeight;
    return row < rowCount ? row : -1;
}

int GuiRowGeometry::scrollToShow(int row) const {
    const long long top = static_cast<long long>(row) * rowHeight;
    const long long bottom = top + rowHeight;
    if (top < scrollY) {
        return static_cast<int>(top);
    }
    // Row 10 of height 20, with scrollY 0 and clientH 100, has its bottom at 220, so the offset
    // becomes 120.
    if (bottom > static_cast<long long>(scrollY) + clientH) {
        return static_cast<int>(bottom - clientH);
    }
    return scrollY;
}
