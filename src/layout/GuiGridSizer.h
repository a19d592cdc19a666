#pragma once

#include <vector>

#include "layout/GuiSizer.h"

/// Places items row by row into a grid; surplus space is shared evenly between columns and
/// between rows, the first ones taking the rounding rest. A count below 1 means "as many as
/// the items need". Each column is as wide as its widest item's minimum, each row as high as
/// its highest; an item with GUI_SIZER_EXPAND fills its cell, others keep their size and are
/// centred in it. Proportions are ignored.
class GuiGridSizer : public GuiSizer {
public:
    /// An empty grid of rows x cols cells (below 1: as many as needed), vgap pixels between
    /// rows and hgap pixels between columns.
    GuiGridSizer(int rows, int cols, int vgap, int hgap);

    /// The columns' widths and the rows' heights added up with the gaps between them.
    void getMinSize(int& w, int& h) const override;
    /// Places the items into the cells; items beyond the last row (when both counts are
    /// given) get no place.
    void layout(int x, int y, int w, int h) override;

    /// The row and column counts as given; below 1 means as many as the items need.
    /// @{
    int mRows;
    int mCols;
    /// @}
    /// Pixels between rows (vertical gap) and between columns (horizontal gap).
    /// @{
    int mVGap;
    int mHGap;
    /// @}

private:
    struct Tracks {
        int cols = 1;
        int rows = 1;
        std::vector<int> widths;
        std::vector<int> heights;
    };
    Tracks measure() const;
    int fixedWidth(const Tracks& t) const;
    int fixedHeight(const Tracks& t) const;
    static void share(std::vector<int>& sizes, int extra);
};
