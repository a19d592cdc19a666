#pragma once

#include <SDL.h>

// Headless, no window system gives a window the keyboard focus. This plays the part of the
// X server without window manager under which programs are tested: a window that is shown
// takes the focus from the one that had it, and a window that goes takes the focus with it,
// so none has it then. The changes arrive as SDL's focus events in SDL's queue, in the order
// the window system sends them, so popups close and carets hide as they do there.
class GuiHeadlessFocus {
public:
    void windowShown(Uint32 id);
    void windowDestroyed(Uint32 id);
    Uint32 focused() const { return mFocused; }

private:
    Uint32 mFocused = 0;
};
