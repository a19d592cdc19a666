#pragma once

#include <vector>

#include "core/IGuiLayout.h"
#include "layout/GuiSizerItem.h"

class GuiObject;

// Places widgets and nested sizers inside a rectangle. Not a widget: a panel owns one and
// lays it out in its inner rectangle. A sizer owns the sizers added to it, never widgets.
class GuiSizer : public IGuiLayout {
public:
    GuiSizer() = default;
    ~GuiSizer() override;
    GuiSizer(const GuiSizer&) = delete;
    GuiSizer& operator=(const GuiSizer&) = delete;

    virtual void getMinSize(int& w, int& h) const = 0;
    // The rectangle is in the same window coordinates as the widgets' mX, mY.
    void layout(int x, int y, int w, int h) override = 0;

    void add(GuiObject* widget, int proportion, unsigned flags, int border);
    void add(GuiSizer* sizer, int proportion, unsigned flags, int border);
    // A widget's minimum is its size when it was added; this sets another, here or in a
    // nested sizer. False when the widget is in neither.
    bool setMinSize(GuiObject* widget, int w, int h);

    std::vector<GuiSizerItem> mItems;
};
