#pragma once

#include <vector>

#include "core/IGuiLayout.h"
#include "layout/GuiSizerItem.h"

class GuiObject;

/// Places widgets and nested sizers inside a rectangle. Not a widget: a panel owns one and
/// lays it out in its inner rectangle. A sizer owns the sizers added to it, never widgets.
class GuiSizer : public IGuiLayout {
public:
    /// An empty sizer.
    GuiSizer() = default;
    /// Deletes the nested sizers; the widgets stay.
    ~GuiSizer() override;
    GuiSizer(const GuiSizer&) = delete;
    GuiSizer& operator=(const GuiSizer&) = delete;

    /// The smallest size, in pixels, at which every item gets its minimum, borders and gaps
    /// included.
    virtual void getMinSize(int& w, int& h) const = 0;
    /// Moves and sizes the items within the rectangle, nested sizers included. The rectangle
    /// is in the same window coordinates as the widgets' mX, mY.
    void layout(int x, int y, int w, int h) override = 0;

    /// Appends a widget (not owned): proportion is its share of the surplus space in a box
    /// sizer (0 for none), flags are GUI_SIZER_* bits, border is in pixels on the sides the
    /// flags name. The widget's present size becomes its minimum.
    void add(GuiObject* widget, int proportion, unsigned flags, int border);
    /// Appends a nested sizer, which this sizer then owns; the other arguments as for a widget.
    void add(GuiSizer* sizer, int proportion, unsigned flags, int border);
    /// A widget's minimum is its size when it was added; this sets another (negative values
    /// become 0), here or in a nested sizer. False when the widget is in neither.
    bool setMinSize(GuiObject* widget, int w, int h);

    /// The items in the order of adding.
    std::vector<GuiSizerItem> mItems;
};
