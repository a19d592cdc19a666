#pragma once

class GuiObject;
class GuiSizer;

/// Item flags: on which sides the border applies, and whether the item fills its cell.
enum : unsigned {
    GUI_SIZER_LEFT = 1,     ///< border on the left
    GUI_SIZER_RIGHT = 2,    ///< border on the right
    GUI_SIZER_TOP = 4,      ///< border at the top
    GUI_SIZER_BOTTOM = 8,   ///< border at the bottom
    GUI_SIZER_ALL = 15,     ///< border on all four sides
    GUI_SIZER_EXPAND = 16,  ///< fills its cell (in a box sizer: across the stacking direction)
};

/// One entry of a sizer: a widget (not owned) or a nested sizer (owned by the containing
/// sizer); an entry with neither has size 0.
struct GuiSizerItem {
    /// The widget placed, or null; not owned.
    GuiObject* widget = nullptr;
    /// The nested sizer placed, or null; owned by the sizer holding this item.
    GuiSizer* sizer = nullptr;
    /// Share of the surplus space in a box sizer; 0 or less takes none.
    int proportion = 0;
    /// Border in pixels on the sides flags name.
    int border = 0;
    /// GUI_SIZER_* bits.
    unsigned flags = 0;
    /// A widget's own minimum: its size when it was added, or what the program set. Not its
    /// current size, which the sizer itself may have stretched.
    /// @{
    int widgetMinW = 0;
    int widgetMinH = 0;
    /// @}

    /// Minimum including the borders that apply.
    /// @{
    int minWidth() const;
    int minHeight() const;
    /// @}
    /// Places the item inside the cell less its borders; a widget keeps its size on an axis
    /// that does not expand and is centred in the cell. The widget's mX, mY, mWidth and
    /// mHeight are written directly, then its refreshLayout is called (not resize).
    void placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const;

private:
    int side(unsigned flag) const { return (flags & flag) ? border : 0; }
};
