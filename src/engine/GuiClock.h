#pragma once

#include <SDL.h>

// The one clock of the toolkit in milliseconds; SDL's tick count unless a test or a
// virtual-time run installs another source.
using GuiClockSource = Uint32 (*)();

class GuiClock {
public:
    static Uint32 now() { return sSource ? sSource() : SDL_GetTicks(); }
    // Null restores SDL's tick count.
    static void setSource(GuiClockSource source) { sSource = source; }
    static GuiClockSource source() { return sSource; }

private:
    static inline GuiClockSource sSource = nullptr;
};
