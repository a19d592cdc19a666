/*
 * Computes a sizer item's minimum size with its borders and places the item in a cell. A nested
 * sizer always fills the cell less its borders. A widget fills it only on the expanding axes and
 * is centred on the others.
 */
#include "layout/GuiSizerItem.h"

#include <algorithm>

#include "core/GuiObject.h"
#include "layout/GuiSizer.h"

int GuiSizerItem::minWidth() const {
    int content = 0;
    if (sizer) {
        int h = 0;
        // A nested sizer's minimum is recomputed on every call, and only the wanted axis is kept.
        sizer->getMinSize(content, h);
    } else if (widget) {
        content = widgetMinW;
    }
    return side(GUI_SIZER_LEFT) + side(GUI_SIZER_RIGHT) + content;
}

int GuiSizerItem::minHeight() const {
    int content = 0;
    if (sizer) {
        int w = 0;
        sizer->getMinSize(w, content);
    } else if (widget) {
        content = widgetMinH;
    }
    return side(GUI_SIZER_TOP) + side(GUI_SIZER_BOTTOM) + content;
}

void GuiSizerItem::placeInRect(int x, int y, int w, int h, bool expandW, bool expandH) const {
    const int l = side(GUI_SIZER_LEFT);
    const int r = side(GUI_SIZER_RIGHT);
    const int t = side(GUI_SIZER_TOP);
    const int b = side(GUI_SIZER_BOTTOM);
    const int ix = x + l;
    const int iy = y + t;
    // Borders larger than the cell give an inner size of 0, never a negative one.
    const int iw = std::max(0, w - l - r);
    const int ih = std::max(0, h - t - b);
    if (sizer) {
        sizer->layout(ix, iy, iw, ih);
        return;
    }
    if (!widget) {
        return;
    }
    // Example: a cell 100 wide with a border of 5 on both sides and a non-expanding widget 30 wide
    // gives iw 90 and mX = ix + (90 - 30) / 2 = ix + 30.
    const int width = expandW ? iw : widget->mWidth;
    const int height = expandH ? ih : widget->mHeight;
    // Negative offsets (a widget larger than its cell) truncate toward zero like the rest.
    widget->mX = ix + (iw - width) / 2;
    widget->mY = iy + (ih - height) / 2;
    widget->mWidth = width;
    widget->mHeight = height;
    widget->refreshLayout();
}
