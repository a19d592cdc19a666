#include "engine/GuiWindowSystem.h"

#include <SDL_syswm.h>

void GuiWindowSystemRoundTrip(SDL_Window* window) {
    if (!window) {
        return;
    }
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) {
        return;
    }
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)
    if (info.subsystem == SDL_SYSWM_X11) {
        // XSync waits for the server's reply to a request sent after all others; every event
        // the server produced for them comes before that reply and is queued by Xlib.
        XSync(info.info.x11.display, False);
    }
#endif
}
