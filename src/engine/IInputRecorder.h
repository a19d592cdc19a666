#pragma once

#include <SDL.h>

/// What the engine tells a recorder of the user's input (the screenplay recorder) about
/// each real event and each pass of its loop.
class IInputRecorder {
public:
    virtual ~IInputRecorder() = default;
    /// Before the program handles the event; false keeps it from the program (the recorder's
    /// own keys).
    virtual bool beforeEvent(const SDL_Event& event) = 0;
    /// After the program handled it and destroyed what it asked to.
    virtual void afterEvent(const SDL_Event& event) = 0;
    /// Once per pass of the main loop, with the engine clock in milliseconds.
    virtual void update(Uint32 now) = 0;
};
