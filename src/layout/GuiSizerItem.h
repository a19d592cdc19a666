#pragma once

class GuiObject;
class GuiSizer;

// Item flags: on which sides the border applies, and whether the item fills its cell.
enum : unsigned {
    GUI_SIZER_LEFT = 1,
    GUI_SIZER_RIGHT = 2,
    GUI_SIZER_TOP = 4,
    GUI_SIZER_BOTTOM = 8,
    GUI_SIZER_ALL = 15,
    GUI_SIZER_EXPAND = 16,
};

// One entry of a sizer: a widget (not owned) or a nested sizer (owned by the containing
// sizer); an entry with neither has size 0.
struct GuiSizerItem {
    GuiObject* widget = nullptr;
    GuiSizer* sizer = nullptr;
    int proportion = 0;
    int border = 0;
    unsigned flags = 0;
    // A widget's own minimum: its size when it was added, or what the program set. Not its
    // current size, which the sizer itself may have stretched.
    int widgetMinW = 0;
    int widgetMinH = 0;

    // Minimum including the borders that apply.
    int minWidth() const;
    int minHeight() const;
    // Places the item inside the cell less its borders; a widget keeps its size on an axis
    // that does not expand and is centred in the cell.
    void placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const;

private:
    int side(unsigned flag) const { return (flags & flag) ? border : 0; }
};
