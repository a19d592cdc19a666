#pragma once

#include "layout/GuiSizer.h"

/// Direction in which a GuiBoxSizer stacks its items.
enum GuiSizerOrientation {
    GUI_SIZER_HORIZONTAL = 0,  ///< items side by side, left to right
    GUI_SIZER_VERTICAL = 1,    ///< items stacked top to bottom
};

/// Stacks its items in a row or a column; surplus space in the stacking direction is shared
/// by proportion, and no item ever becomes smaller than its minimum there. Along the stacking
/// direction an item fills its share; across it, GUI_SIZER_EXPAND stretches it to the full
/// width or height, else it keeps its size and is centred.
class GuiBoxSizer : public GuiSizer {
public:
    /// An empty sizer stacking in the given direction, spacing pixels between items.
    GuiBoxSizer(GuiSizerOrientation orientation, int spacing);

    /// The items' minima and the spacing added up along the stacking direction; the largest
    /// minimum across it.
    void getMinSize(int& w, int& h) const override;
    /// Gives every item its minimum along the stacking direction plus, for a positive
    /// proportion, its share of the surplus (the last such item takes the rounding rest).
    /// A rectangle too small for the minima is overrun, not shared.
    void layout(int x, int y, int w, int h) override;

    /// The stacking direction.
    GuiSizerOrientation mOrientation;
    /// Pixels between neighbouring items.
    int mSpacing;

private:
    bool horizontal() const { return mOrientation == GUI_SIZER_HORIZONTAL; }
    int mainMin(const GuiSizerItem& item) const { return horizontal() ? item.minWidth() : item.minHeight(); }
    int crossMin(const GuiSizerItem& item) const { return horizontal() ? item.minHeight() : item.minWidth(); }
};
