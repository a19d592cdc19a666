/*
 * Lays items into a grid: measure derives the column and row counts and each track's minimum from
 * the items, getMinSize adds these up with the gaps, and layout shares any surplus among the
 * tracks before placing each item in its cell.
 */
#include "layout/GuiGridSizer.h"

#include <algorithm>
#include <numeric>

GuiGridSizer::GuiGridSizer(int rows, int cols, int vgap, int hgap)
    : mRows(rows), mCols(cols), mVGap(vgap), mHGap(hgap) {}

static int ceilDiv(int n, int d) {
    return (n + d - 1) / d;
}

GuiGridSizer::Tracks GuiGridSizer::measure() const {
    Tracks t;
    const int n = static_cast<int>(mItems.size());
    // With only a row count, the columns follow from it, so 5 items in 2 rows give 3 columns; with
    // neither count, all items fall into one row, and no items still give one column and one row.
    t.cols = mCols >= 1 ? mCols : std::max(1, ceilDiv(n, std::max(1, mRows)));
    t.rows = mRows >= 1 ? mRows : std::max(1, ceilDiv(n, t.cols));
    t.widths.assign(t.cols, 0);
    t.heights.assign(t.rows, 0);
    for (int i = 0; i < n; ++i) {
        const int row = i / t.cols;
        const int col = i % t.cols;
        // Items past the last row still widen their column; they only get no place.
        t.widths[col] = std::max(t.widths[col], mItems[i].minWidth());
        if (row < t.rows) {
            t.heights[row] = std::max(t.heights[row], mItems[i].minHeight());
        }
    }
    return t;
}

int GuiGridSizer::fixedWidth(const Tracks& t) const {
    return std::accumulate(t.widths.begin(), t.widths.end(), 0) + (t.cols - 1) * mHGap;
}

int GuiGridSizer::fixedHeight(const Tracks& t) const {
    return std::accumulate(t.heights.begin(), t.heights.end(), 0) + (t.rows - 1) * mVGap;
}

void GuiGridSizer::getMinSize(int& w, int& h) const {
    const Tracks t = measure();
    w = fixedWidth(t);
    h = fixedHeight(t);
}

void GuiGridSizer::share(std::vector<int>& sizes, int extra) {
    const int count = static_cast<int>(sizes.size());
    for (int i = 0; i < count; ++i) {
        // Each track gets the even part, and the first extra % count tracks get one pixel more: 7
        // spread over 3 columns adds 3, 2 and 2.
        sizes[i] += extra / count + (i < extra % count ? 1 : 0);
    }
}

void GuiGridSizer::layout(int x, int y, int w, int h) {
    if (mItems.empty()) {
        return;
    }
    Tracks t = measure();
    // Surplus is clamped at 0, so a rectangle smaller than the minimum leaves the tracks at their
    // minimum and the grid overflows it.
    const int extraW = std::max(0, w - fixedWidth(t));
    const int extraH = std::max(0, h - fixedHeight(t));
    share(t.widths, extraW);
    share(t.heights, extraH);

    std::vector<int> colX(t.cols);
    std::vector<int> rowY(t.rows);
    for (int c = 0, pos = x; c < t.cols; pos += t.widths[c] + mHGap, ++c) {
        colX[c] = pos;
    }
    for (int r = 0, pos = y; r < t.rows; pos += t.heights[r] + mVGap, ++r) {
        rowY[r] = pos;
    }
    for (int i = 0; i < static_cast<int>(mItems.size()); ++i) {
        const int row = i / t.cols;
        const int col = i % t.cols;
        // Items fill the rows in order, so once one lands past the last row every later one does
        // too.
        if (row >= t.rows) {
            break;
        }
        const bool expand = (mItems[i].flags & GUI_SIZER_EXPAND) != 0;
        mItems[i].placeInRect(colX[col], rowY[row], t.widths[col], t.heights[row], expand, expand);
    }
}
