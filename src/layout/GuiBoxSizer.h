#pragma once

#include "layout/GuiSizer.h"

enum GuiSizerOrientation {
    GUI_SIZER_HORIZONTAL = 0,  // items side by side, left to right
    GUI_SIZER_VERTICAL = 1,    // items stacked top to bottom
};

// Stacks its items in a row or a column; surplus space in the stacking direction is shared
// by proportion, and no item ever becomes smaller than its minimum there.
class GuiBoxSizer : public GuiSizer {
public:
    GuiBoxSizer(GuiSizerOrientation orientation, int spacing);

    void getMinSize(int& w, int& h) const override;
    void layout(int x, int y, int w, int h) override;

    GuiSizerOrientation mOrientation;
    int mSpacing;

private:
    bool horizontal() const { return mOrientation == GUI_SIZER_HORIZONTAL; }
    int mainMin(const GuiSizerItem& item) const { return horizontal() ? item.minWidth() : item.minHeight(); }
    int crossMin(const GuiSizerItem& item) const { return horizontal() ? item.minHeight() : item.minWidth(); }
};
