#pragma once

#include <SDL.h>

// Virtual time, for runs that must give the same result on every run whatever the machine's
// load: the clock stands still during a pass of the main loop and moves on by exactly 1/60 s
// between passes. Readings are that time rounded down to the millisecond (0, 16, 33, 50, 66,
// ...), so every sixty passes are exactly one second.
class GuiVirtualClock {
public:
    static constexpr Uint64 kPassesPerSecond = 60;

    // From now on GuiClock reads this clock, starting at 0.
    static void start();
    // GuiClock reads SDL's tick count again.
    static void stop();
    static bool running();
    // One pass of the main loop is over.
    static void advance() { ++sPasses; }
    static Uint64 passes() { return sPasses; }
    static Uint32 now() { return static_cast<Uint32>(sPasses * 1000 / kPassesPerSecond); }

private:
    static inline Uint64 sPasses = 0;
};
