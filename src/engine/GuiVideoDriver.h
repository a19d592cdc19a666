#pragma once
// Which of SDL's video drivers may run: SDL quietly falls back to a driver that shows
// nothing (offscreen) when it cannot open a display. A program would then run with windows
// nobody sees, and a screenplay test would report a pass nobody saw. Such a driver is fine
// only when it was asked for by name, through SDL_VIDEODRIVER or SDL's video driver hint
// (which is how a program asks to run headless: set the hint before the engine starts).

// True for the drivers that show nothing: dummy (also as evdev) and offscreen.
bool GuiIsDisplayLessVideoDriver(const char* name);
// True when name is in the comma-separated driver list that SDL_VIDEODRIVER or the hint
// gives, compared as SDL compares it (ignoring case).
bool GuiVideoDriverRequested(const char* name);
// True when SDL's running video driver shows nothing and nobody asked for it.
bool GuiDisplayMissing();

// Running headless: no display at all, SDL's offscreen video driver with the software
// renderer. Wished for before the engine starts, which then sets SDL's hints (overriding the
// environment) and, as no window system gives windows the keyboard focus, plays that part
// itself (GuiHeadlessFocus).
void GuiSetHeadless(bool on);
bool GuiHeadless();
void GuiApplyHeadlessHints();
