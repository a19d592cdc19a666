#pragma once

#include <SDL.h>

/// A function that reads a clock in milliseconds, for GuiClock::setSource.
using GuiClockSource = Uint32 (*)();

/// The one clock of the toolkit in milliseconds; SDL's tick count unless a virtual-time run
/// (or the program) installs another source.
class GuiClock {
public:
    /// The time now in milliseconds, from the installed source or SDL's tick count.
    static Uint32 now() { return sSource ? sSource() : SDL_GetTicks(); }
    /// Installs the source that now() reads; null restores SDL's tick count.
    static void setSource(GuiClockSource source) { sSource = source; }
    /// The installed source; null while SDL's tick count is used.
    static GuiClockSource source() { return sSource; }
    /// The later of two readings; right also when the tick count wraps between them.
    static Uint32 later(Uint32 a, Uint32 b) { return static_cast<Sint32>(a - b) > 0 ? a : b; }

private:
    static inline GuiClockSource sSource = nullptr;
};
