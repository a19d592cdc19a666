#pragma once

#include <SDL.h>

// The window system answers what the program asks of it (show, raise, focus, destroy a
// window) with events that arrive later, through its own connection. Code that must act only
// after those answers (a screenplay's next step) first waits for the window system here.

// Returns once the window system has handled every request the program made so far, so that
// the events it sent in answer are in SDL's queue after the next SDL_PumpEvents. Nothing to
// wait for on drivers that answer at once (offscreen, dummy) or without a window.
void GuiWindowSystemRoundTrip(SDL_Window* window);
