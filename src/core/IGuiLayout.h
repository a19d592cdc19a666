#pragma once

/// What a window needs of the sizer that places its controls (a box or grid sizer): to lay
/// them out inside a rectangle of window coordinates. The window owns the one it is given.
class IGuiLayout {
public:
    virtual ~IGuiLayout() = default;
    /// Places the controls inside the rectangle at (x, y) of w x h pixels (window
    /// coordinates).
    virtual void layout(int x, int y, int w, int h) = 0;
};
