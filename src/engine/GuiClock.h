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
    // The later of two readings; right also when the tick count wraps between them.
    static Uint32 later(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - b) > 0 ? a : b; }

private:
    static inline GuiClockSource sSource = nullptr;
};
