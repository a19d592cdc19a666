#pragma once

#include <SDL.h>

// The window system answers what the program asks of it (show, raise, focus, destroy a
// window) with events that arrive later, through its own connection. Code that must act only
// after those answers (a screenplay's next step) first waits for the window system here.

// Returns once the window system has handled every request the program made so far, so that
// the events it sent in answer are in SDL's queue after the next SDL_PumpEvents. Nothing to
// wait for on drivers that answer at once (offscreen, dummy) or without a window.
void GuiWindowSystemRoundTrip(SDL_Window* window);

// Another client of the window system may destroy one of the program's windows (a session
// manager, a test harness). Such a window is lost: the program must treat it as closed and
// never draw into it again, and the errors the window system reports for it, while the
// program still holds it and when it lets it go, must not end the program. Only X11 has
// such windows; elsewhere these do nothing.

// Watches a window from its creation on.
void GuiWindowSystemWatch(SDL_Window* window);
// The program lets the window go: it is no longer watched (a lost one stays known, so that
// the errors of its destruction are passed over).
void GuiWindowSystemForget(SDL_Window* window);
// After the SDL window of a forgotten one was destroyed: the window system's errors for a lost
// window come now, while they are expected, not later when SDL no longer expects them.
void GuiWindowSystemSettle();
// The SDL id of a window lost since the last call, each once; 0 when there is none.
Uint32 GuiWindowSystemTakeLost();
