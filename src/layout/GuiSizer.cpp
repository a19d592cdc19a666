#include "layout/GuiSizer.h"

GuiSizer::~GuiSizer() {
    for (GuiSizerItem& item : mItems) {
        delete item.sizer;
    }
}

void GuiSizer::add(GuiObject* widget, int proportion, unsigned flags, int border) {
    mItems.push_back(GuiSizerItem{widget, nullptr, proportion, border, flags});
}

void GuiSizer::add(GuiSizer* sizer, int proportion, unsigned flags, int border) {
    mItems.push_back(GuiSizerItem{nullptr, sizer, proportion, border, flags});
}
