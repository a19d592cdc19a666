#pragma once

#include <vector>

#include "layout/GuiSizer.h"

// Places items row by row into a grid; surplus space is shared evenly between columns and
// between rows, the first ones taking the rounding rest. A count below 1 means "as many as
// the items need".
class GuiGridSizer : public GuiSizer {
public:
    GuiGridSizer(int rows, int cols, int vgap, int hgap);

    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

    int mRows;
    int mCols;
    int mVGap;
    int mHGap;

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
