/*
 * Keeps a sizer's item list. Widgets and nested sizers can be appended, a widget's recorded
 * minimum can be overridden anywhere in the nested tree, and the nested sizers are freed on
 * destruction.
 */
#include "layout/GuiSizer.h"

#include <algorithm>

#include "core/GuiObject.h"

GuiSizer::~GuiSizer() {
    for (GuiSizerItem& item : mItems) {
        delete item.sizer;
    }
}

void GuiSizer::add(GuiObject* widget, int proportion, unsigned flags, int border) {
    GuiSizerItem item{widget, nullptr, proportion, border, flags};
    if (widget) {
        // The size at adding time is recorded as the minimum, so later stretching by layout does
        // not raise it.
        item.widgetMinW = widget->mWidth;
        item.widgetMinH = widget->mHeight;
    }
    mItems.push_back(item);
}

bool GuiSizer::setMinSize(GuiObject* widget, int w, int h) {
    for (GuiSizerItem& item : mItems) {
        if (item.widget == widget) {
            item.widgetMinW = std::max(0, w);
            item.widgetMinH = std::max(0, h);
            return true;
        }
        // Searches nested sizers depth first in item order; the first match wins, so only the
        // first entry of a widget added twice is changed.
        if (item.sizer && item.sizer->setMinSize(widget, w, h)) {
            return true;
        }
    }
    return false;
}

void GuiSizer::add(GuiSizer* sizer, int proportion, unsigned flags, int border) {
    mItems.push_back(GuiSizerItem{nullptr, sizer, proportion, border, flags});
}
