#pragma once

#include <SDL.h>

/// What a root window and its menus need of the window's menu bar: switching menus while
/// the pointer crosses the bar's titles or the arrow keys leave a menu sideways, and ending
/// menu mode when all popups close.
class IMenuBar {
public:
    virtual ~IMenuBar() = default;
    virtual int hitTopIndex(int x, int y) const = 0;  ///< title under a window point, or -1
    virtual int activeIndex() const = 0;              ///< title whose menu is open, or -1
    /// True while the menu of the active title is open.
    virtual bool hasOpenMenu() const = 0;
    /// Opens the menu of title index (from 0), closing the other popups; false when there
    /// is no such title or it has no menu.
    virtual bool openTopMenuIndex(int index) = 0;
    /// Opens the menu of the next title, wrapping around; the first when none is active.
    /// False when the bar has no titles.
    virtual bool openNextTopMenu() = 0;
    /// Opens the menu of the previous title, wrapping around; false when the bar has none.
    virtual bool openPrevTopMenu() = 0;
    /// Ends menu mode: no title is active any more.
    virtual void clearActive() = 0;
    /// Opens the menu whose title has the key as its mnemonic (Alt with a letter); false when
    // no title has it.
    virtual bool openTopMenuMnemonic(SDL_Keycode key) = 0;
};
