/*
 * Stands in for a window system's focus: showing a window pushes focus lost for the previous one
 * and focus gained for it; destroying forgets it.
 */
#include "engine/GuiHeadlessFocus.h"

static void pushFocusEvent(Uint32 id, SDL_WindowEventID kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.timestamp = SDL_GetTicks();
    e.window.windowID = id;
    e.window.event = kind;
    SDL_PushEvent(&e);
}

void GuiHeadlessFocus::windowShown(Uint32 id) {
    // A window shown again while focused pushes nothing; 0 means none.
    if (id == mFocused) {
        return;
    }
    if (mFocused != 0) {
        pushFocusEvent(mFocused, SDL_WINDOWEVENT_FOCUS_LOST);
    }
    mFocused = id;
    pushFocusEvent(id, SDL_WINDOWEVENT_FOCUS_GAINED);
}

void GuiHeadlessFocus::windowDestroyed(Uint32 id) {
    if (id == mFocused) {
        mFocused = 0;
    }
}
