#include "engine/GuiWindowSystem.h"

#include <SDL_syswm.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)

bool x11WindowOf(SDL_Window* window, Display*& display, Window& xid) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    display = info.info.x11.display;
    xid = info.info.x11.window;
    return true;
}

struct Watch {
    std::unordered_map<Window, Uint32> watched;  // X window -> SDL window id
    std::unordered_set<Window> lost;             // kept after the program let them go
    std::vector<Uint32> unreported;
    Display* display = nullptr;
    int glxBadDrawable = -1;  // GLX's own error for a drawable that is gone
    bool forgotLost = false;  // a lost window was let go and its errors are still to come
    XErrorHandler previousErrorHandler = nullptr;
    SDL_EventFilter previousFilter = nullptr;
    void* previousFilterData = nullptr;
    bool installed = false;
};

// Never destroyed: windows of an engine that the exit handlers destroy are forgotten here.
Watch& watch() {
    static auto& w = *new Watch;
    return w;
}

void markLost(Window xid) {
    Watch& w = watch();
    auto it = w.watched.find(xid);
    if (it != w.watched.end() && w.lost.insert(xid).second) {
        w.unreported.push_back(it->second);
    }
}

// Xlib's default handler ends the program on any error. A window destroyed by another
// client gives errors until the program has noticed and let it go; they are expected.
int onXError(Display* display, XErrorEvent* error) {
    Watch& w = watch();
    const Window xid = static_cast<Window>(error->resourceid);
    if (w.lost.count(xid)) {
        return 0;
    }
    const int code = error->error_code;
    if (w.watched.count(xid) && (code == BadWindow || code == BadDrawable || code == w.glxBadDrawable)) {
        markLost(xid);
        return 0;
    }
    return w.previousErrorHandler ? w.previousErrorHandler(display, error) : 0;
}

// SDL passes X's own events up only as window-manager events; the one that matters here is
// the destruction of a watched window. All of them are dropped: nobody else asked for them.
int filterEvent(void* data, SDL_Event* event) {
    Watch& w = watch();
    if (event->type == SDL_SYSWMEVENT) {
        const SDL_SysWMmsg* msg = event->syswm.msg;
        if (msg && msg->subsystem == SDL_SYSWM_X11 && msg->msg.x11.event.type == DestroyNotify) {
            markLost(msg->msg.x11.event.xdestroywindow.window);
        }
        return 0;
    }
    (void)data;
    return w.previousFilter ? w.previousFilter(w.previousFilterData, event) : 1;
}

void install(Display* display) {
    Watch& w = watch();
    if (w.installed) {
        return;
    }
    w.installed = true;
    w.display = display;
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError)) {
        w.glxBadDrawable = firstError + 2;  // GLXBadDrawable in GLX's numbering
    }
    w.previousErrorHandler = XSetErrorHandler(onXError);
    SDL_GetEventFilter(&w.previousFilter, &w.previousFilterData);
    SDL_SetEventFilter(filterEvent, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

#endif

}  // namespace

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

void GuiWindowSystemWatch(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)
    Display* display = nullptr;
    Window xid = 0;
    if (x11WindowOf(window, display, xid)) {
        install(display);
        watch().watched[xid] = SDL_GetWindowID(window);
    }
#else
    (void)window;
#endif
}

void GuiWindowSystemForget(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)
    Display* display = nullptr;
    Window xid = 0;
    if (x11WindowOf(window, display, xid)) {
        Watch& w = watch();
        w.watched.erase(xid);
        w.forgotLost = w.forgotLost || w.lost.count(xid) > 0;
    }
#else
    (void)window;
#endif
}

void GuiWindowSystemSettle() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)
    Watch& w = watch();
    if (w.forgotLost && w.display) {
        w.forgotLost = false;
        XSync(w.display, False);
    }
#endif
}

Uint32 GuiWindowSystemTakeLost() {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(QUORVIN_HAVE_X11)
    std::vector<Uint32>& unreported = watch().unreported;
    if (!unreported.empty()) {
        const Uint32 id = unreported.front();
        unreported.erase(unreported.begin());
        return id;
    }
#endif
    return 0;
}
