#pragma once

#include <SDL.h>

// What a root window and its menus need of the window's menu bar: switching menus while
// the pointer crosses the bar's titles or the arrow keys leave a menu sideways, and ending
// menu mode when all popups close.
class IMenuBar {
public:
    virtual ~IMenuBar() = default;
    virtual int hitTopIndex(int x, int y) const = 0;  // title under a window point, or -1
    virtual int activeIndex() const = 0;              // title whose menu is open, or -1
    virtual bool hasOpenMenu() const = 0;
    virtual bool openTopMenuIndex(int index) = 0;
    virtual bool openNextTopMenu() = 0;  // both wrap around
    virtual bool openPrevTopMenu() = 0;
    virtual void clearActive() = 0;
    // Opens the menu whose title has the key as its mnemonic (Alt with a letter); false when
    // no title has it.
    virtual bool openTopMenuMnemonic(SDL_Keycode key) = 0;
};
