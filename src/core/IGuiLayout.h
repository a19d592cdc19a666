#pragma once

// What a window needs of the sizer that places its controls (a box or grid sizer): to lay
// them out inside a rectangle of window coordinates. Sizers are made above the window's
// layer; the window owns the one it is given.
class IGuiLayout {
public:
    virtual ~IGuiLayout() = default;
    virtual void layout(int x, int y, int w, int h) = 0;
};
