#pragma once

// What a root window needs of its menu bar to switch menus while the pointer crosses
// the bar's titles and to end menu mode when all popups close.
class IMenuBar {
public:
    virtual ~IMenuBar() = default;
    virtual int hitTopIndex(int x, int y) const = 0;  // title under a window point, or -1
    virtual int activeIndex() const = 0;               // title whose menu is open, or -1
    virtual bool hasOpenMenu() const = 0;
    virtual void openTopMenuIndex(int index) = 0;
    virtual void clearActive() = 0;
};
