#include "engine/GuiEngine.h"

#include <SDL_image.h>

#include <algorithm>
#include <string_view>

#include "core/IEditable.h"
#include "core/GuiObject.h"
#include "engine/GuiClock.h"
#include "engine/GuiHeadlessFocus.h"
#include "engine/GuiVideoDriver.h"
#include "engine/GuiVirtualClock.h"
#include "engine/GuiWindow.h"
#include "engine/GuiWindowSystem.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"
#include "zentak/zkNumber.h"

AppWindow* MainAppWindow = nullptr;

namespace {
// Made before any dynamic initialisation and never destroyed: an engine in a global object,
// whose destructor runs from the exit handlers, still finds its windows listed.
union NeverDestroyedWindowList {
    constexpr NeverDestroyedWindowList() : list() {}
    ~NeverDestroyedWindowList() {}
    std::vector<AppWindow*> list;
};
constinit NeverDestroyedWindowList windowList;
}  // namespace

constinit std::vector<AppWindow*>& GuiGlobalWindowList = windowList.list;
Uint32 GuiGlobalStartTime = 0;
static bool g_windowsDpiAware = false;
// Shift, Ctrl, Alt and GUI; Num Lock and Caps Lock do not count as held modifiers.
static const Uint16 FULLSCREEN_BLOCKING_MODS = 0x0FC3;

static bool isRunningUnderWine() {
    return SDL_getenv("WINEUSERNAME") != nullptr;
}

// SDL's GL renderers need a GL window and replace any other by a new one, so a window
// made without the flag exists twice, under two ids, for a moment: tools that find the
// program's window by its title (xdotool, screen recorders) may take the one that goes.
// Ask for a GL window at once when SDL will pick a GL renderer.
static bool rendererNeedsGlWindow(Uint32 rendererFlags) {
    if ((rendererFlags & SDL_RENDERER_SOFTWARE) != 0) {
        return false;
    }
    const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo first{};
    if ((name == nullptr || *name == '\0') && SDL_GetRenderDriverInfo(0, &first) == 0) {
        name = first.name;  // without a hint SDL takes the first driver that works
    }
    return name != nullptr && SDL_strncasecmp(name, "opengl", 6) == 0;
}

void GuiSetWindowsDpiAware(bool on) {
    g_windowsDpiAware = on;
}

bool GuiWindowsDpiAware() {
    return g_windowsDpiAware;
}

void GuiApplyWindowsDpiHint() {
#ifdef SDL_HINT_WINDOWS_DPI_AWARENESS
    if (g_windowsDpiAware) {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    } else {
        SDL_ResetHint(SDL_HINT_WINDOWS_DPI_AWARENESS);
    }
#endif
}

AppWindow* GuiFindWindowById(Uint32 id) {
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (aw->id == id) {
            return aw;
        }
    }
    return nullptr;
}

void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y) {
    x = parent.x + (parent.w - w) / 2;
    y = parent.y + (parent.h - h) / 2;
    if (bounds.w > 0 && bounds.h > 0) {
        // The lower bound is applied last so that it wins for a dialog larger than the area.
        x = std::max(bounds.x, std::min(x, bounds.x + bounds.w - w));
        y = std::max(bounds.y, std::min(y, bounds.y + bounds.h - h));
    }
}

// ---------------------------------------------------------------------------------------
// Start-up and shutdown

GuiEngine::GuiEngine() : mHeadlessFocus(std::make_unique<GuiHeadlessFocus>()) {
    ZK_INFO("Initializing GuiEngine");
    ZK_INFO("unsigned short = %d bytes", static_cast<int>(sizeof(unsigned short)));
    // The frame flags are process-wide: a new engine starts wanting its first frame and
    // inherits no timer of an engine before it.
    sFrameRequested = sFrameRequestedNext = true;
    sFrameDue = false;
    sDrawing = sRenderBegun = sLateRequest = false;
    GuiApplyWindowsDpiHint();
    GuiApplyHeadlessHints();
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    SDL_Rect bounds;
    int display = SDL_GetNumVideoDisplays() >= 2 ? 1 : 0;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        ZK_ERROR("Failed to get bounds");
    }

    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        ZK_ERROR("TTF_Init error: %s", SDL_GetError());
        Error error;
        error.mErrCode = 1;
        error.mMessage = std::string("TTF_Init error: ") + SDL_GetError();
        IMG_Quit();
        SDL_Quit();
        throw error;
    }
    if (GuiOpenDefaultFonts()) {
        SDL_StartTextInput();
    }
}

GuiEngine::~GuiEngine() {
    if (mVirtualTime) {
        GuiVirtualClock::stop();
    }
    destroyAllWindows();
    DestroyAllRetired();
    if (mDemoRunner) {
        mDemoRunner->releaseFonts();
    }
    GuiCloseDefaultFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    MainAppWindow = nullptr;
    GuiGlobalWindowList.clear();
}

// ---------------------------------------------------------------------------------------
// Main loop

void GuiEngine::run() {
    beginRun();
    while (!mQuit) {
        runPass();
    }
    // Written here, not in a helper: the debug line names the function it comes from.
    DestroyAllRetired();
    ZK_INFO("Leaving loop");
    SDL_StopTextInput();
}

void GuiEngine::beginRun() {
    SDL_Event dropped;
    SDL_PollEvent(&dropped);
    applyStartWindowSize();
    GuiGlobalStartTime = GuiClock::now();
}

// Asks the list, not the record: a window destroyed during this pass is already freed.
static bool isOpen(const AppWindow* w) {
    return std::find(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), w) != GuiGlobalWindowList.end();
}

static Uint32 eventWindowId(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID;
        case SDL_TEXTEDITING:
            return e.edit.windowID;
        case SDL_TEXTINPUT:
            return e.text.windowID;
        case SDL_MOUSEMOTION:
            return e.motion.windowID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID;
        case SDL_DROPFILE:
        case SDL_DROPTEXT:
        case SDL_DROPBEGIN:
        case SDL_DROPCOMPLETE:
            return e.drop.windowID;
        default:
            return 0;
    }
}

void GuiEngine::runPass() {
    const Uint32 passStart = paceClock();
    runPassUnpaced();
    if (mInputBacklog) {
        return;  // straight on to the queued input
    }
    if (mVirtualTime) {
        GuiVirtualClock::advance();
        // A screenplay in virtual time runs as fast as the passes go; before its start and
        // after its end the program is paced as usual.
        if (mDemoRunner && mDemoRunner->running()) {
            return;
        }
    }
    paceLoop(passStart);
}

void GuiEngine::runPassUnpaced() {
    if (timerFellDue(GuiClock::now())) {
        requestFrame();
    }
    noticeLostWindows();

    SDL_Event event;
    const bool injected = !m_injected.empty();
    const bool handled = pollEvent(event);
    if (handled) {
        handlePolledEvent(event);
    }

    if (mDemoRunner) {
        if (mDemoRunner->running()) {
            requestFrame();
        }
        mDemoRunner->update(GuiClock::now());
    }
    if (mInputRecorder) {
        mInputRecorder->update(GuiClock::now());
    }

    if (mQuitRequest) {
        if (mDemoRunner) {
            mDemoRunner->programEnds();
        }
        SDL_Event closeEvent{};
        closeEvent.type = SDL_WINDOWEVENT;
        closeEvent.window.event = SDL_WINDOWEVENT_CLOSE;
        for (AppWindow* w : std::vector<AppWindow*>(GuiGlobalWindowList)) {
            if (!isOpen(w)) {
                continue;
            }
            GuiEvent ge;
            ge.raw = &closeEvent;
            onEvent(w, ge);
        }
        mQuit = true;
    }

    // Input faster than frames (typing at full speed, keys sent by a tool) is still handled
    // one event per pass, but while more real input is queued behind its event the loop does
    // not wait, and draws only when a frame period has passed since the last frame; the pass
    // that empties the queue draws. A screenplay's passes, injected and in virtual time,
    // each draw as before.
    mInputBacklog = handled && !injected && !mVirtualTime && !mQuitRequest && !mQuit &&
                    !(mDemoRunner && mDemoRunner->running()) && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const Uint32 framePeriod = mTargetFPS > 0 ? static_cast<Uint32>(1000 / mTargetFPS) : 0;
    if (mInputBacklog && GuiClock::now() - mLastFrameAt < framePeriod) {
        return;  // what was asked for stays asked for until the frame that follows
    }
    drawFrames();
    finishFrame();
}

void GuiEngine::drawFrames() {
    noticeLostWindows();
    for (AppWindow* w : GuiGlobalWindowList) {
        if (w->lost) {
            continue;
        }
        int cw = 0;
        int ch = 0;
        SDL_GetWindowSize(w->window, &cw, &ch);
        if (cw > 0 && ch > 0 && (cw != w->w || ch != w->h)) {
            resizeAppWindow(w, cw, ch);
            w->main_window->resize(w->renderer, cw, ch);
        }
    }
    if (!frameNeeded()) {
        return;
    }
    mLastFrameAt = GuiClock::now();
    // Whatever still waits for its time asks again while the windows update.
    sFrameDue = false;
    sDrawing = mFramesOnDemand;
    sRenderBegun = false;
    sLateRequest = false;
    // A window opened by onFrame takes part from the next pass on; one closed meanwhile is skipped.
    for (AppWindow* w : std::vector<AppWindow*>(GuiGlobalWindowList)) {
        if (!isOpen(w) || w->lost) {
            continue;
        }
        onFrame(w);
        AfterPresentDestroyOld(w->renderer);
    }
    if (sDrawing) {
        // On demand, this frame showed everything asked for before the first window was
        // drawn (an update's invalidate included); only what was asked while or after the
        // windows were drawn wants another one.
        sDrawing = false;
        sFrameRequested = false;
        sFrameRequestedNext = sLateRequest;
    }
}

// A window that another client destroyed is never drawn again and is closed as if through the
// window manager: a dialog cancels, the main window ends the program.
void GuiEngine::noticeLostWindows() {
    while (const Uint32 id = GuiWindowSystemTakeLost()) {
        AppWindow* aw = byId(id);
        if (!aw) {
            continue;
        }
        SDL_Log("Fenster \"%s\" wurde von einem anderen Programm zerstört", aw->title.c_str());
        aw->lost = true;
        SDL_Event close{};
        close.type = SDL_WINDOWEVENT;
        close.window.event = SDL_WINDOWEVENT_CLOSE;
        close.window.windowID = id;
        SDL_PushEvent(&close);
    }
}

void GuiEngine::windowRenderBegins() {
    sRenderBegun = true;
}

// The one place where the loop waits between passes: with frames on demand and nothing to
// do, for the next event or the next requested frame time; otherwise for the rest of the
// frame period.
void GuiEngine::paceLoop(Uint32 passStart) {
    const int idle = idleWaitMs(GuiClock::now());
    if (idle != 0) {
        SDL_WaitEventTimeout(nullptr, idle);
        return;
    }
    // A target of 0 or less means no pacing, not a division by zero.
    const Uint32 framePeriod = mTargetFPS > 0 ? static_cast<Uint32>(1000 / mTargetFPS) : 0;
    const Uint32 spent = paceClock() - passStart;
    if (spent < framePeriod) {
        SDL_Delay(framePeriod - spent);
    }
}

int GuiEngine::idleWaitMs(Uint32 now) const {
    // In virtual time the clock moves on only from pass to pass: the loop never waits for
    // events then, it paces itself as usual (and not at all while a screenplay runs).
    if (mVirtualTime) {
        return 0;
    }
    // A runner that waits for its start gate looks for it in every pass.
    const bool runnerBusy = mDemoRunner && (mDemoRunner->running() || mDemoRunner->awaitsStart());
    const bool busy = !mFramesOnDemand || mQuitRequest || mQuit || !m_injected.empty() || runnerBusy ||
                      sFrameRequested || !m_toDestroy.empty();
    if (busy) {
        return 0;
    }
    if (!sFrameDue) {
        return -1;
    }
    const Sint32 left = static_cast<Sint32>(sFrameDueAt - now);
    return left > 0 ? left : 0;
}

// Pacing is about real time, also when the program's clock is virtual.
Uint32 GuiEngine::paceClock() const {
    return mVirtualTime ? SDL_GetTicks() : GuiClock::now();
}

void GuiEngine::setVirtualTime(bool on) {
    mVirtualTime = on;
    if (on) {
        GuiVirtualClock::start();
    } else {
        GuiVirtualClock::stop();
    }
}

void GuiEngine::handlePolledEvent(SDL_Event& event) {
    requestFrame();
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // Closing the main window through the window manager ends the program; another
        // window may answer itself (a dialog cancels), so the user loses nothing.
        AppWindow* closing = byId(event.window.windowID);
        const bool answered = closing && closing != MainAppWindow && closing->main_window &&
                              closing->main_window->onCloseRequest();
        event.window.event = SDL_WINDOWEVENT_NONE;
        if (!answered) {
            mQuitRequest = true;
        }
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        if (AppWindow* aw = byId(event.window.windowID)) {
            resizeAppWindow(aw, event.window.data1, event.window.data2);
            aw->main_window->resize(aw->renderer, event.window.data1, event.window.data2);
        }
    }

    trackEngineFocus(event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        setActive(event.window.windowID);
    } else if (event.type == SDL_MOUSEBUTTONDOWN) {
        setActive(event.button.windowID);
    } else if (!active()) {
        if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
            if (byId(SDL_GetWindowID(focus))) {
                setActive(SDL_GetWindowID(focus));
            }
        }
    }

    if (mInputRecorder && !mInputRecorder->beforeEvent(event)) {
        return;
    }
    const Uint32 windowId = eventWindowId(event);
    const bool consumed = handleFullscreenKey(event);
    AppWindow* target = windowId != 0 ? byId(windowId) : active();
    if (!consumed) {
        if (target) {
            GuiEvent ge;
            ge.raw = &event;
            ge.window_id = windowId;
            onEvent(target, ge);
        }
        // SIGINT and SIGTERM arrive as SDL_QUIT: they end the program whether or not a
        // window is active, after the active window has seen the event.
        if (event.type == SDL_QUIT) {
            mQuitRequest = true;
        }
    }
    processDestroyRequests();
    if (mInputRecorder) {
        mInputRecorder->afterEvent(event);
    }
}

// Events in which the window system reports on windows (focus, exposure, shown, hidden):
// answers to what the program did, not input.
static constexpr Uint32 FIRST_WINDOW_SYSTEM_EVENT = SDL_DISPLAYEVENT;
static constexpr Uint32 LAST_WINDOW_SYSTEM_EVENT = SDL_SYSWMEVENT;

bool GuiEngine::takeWindowSystemEvent(SDL_Event& event) {
    SDL_PumpEvents();
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, FIRST_WINDOW_SYSTEM_EVENT, LAST_WINDOW_SYSTEM_EVENT) ==
           1) {
        if (!mDemoRunner || mDemoRunner->acceptRealEvent(event)) {
            return true;
        }
    }
    return false;
}

bool GuiEngine::eventsPending() {
    if (!m_injected.empty()) {
        return true;
    }
    if (!GuiGlobalWindowList.empty()) {
        GuiWindowSystemRoundTrip(GuiGlobalWindowList.front()->window);
    }
    SDL_PumpEvents();
    return SDL_HasEvents(FIRST_WINDOW_SYSTEM_EVENT, LAST_WINDOW_SYSTEM_EVENT) == SDL_TRUE;
}

// Before the active window changes: focus passing from one of the program's windows to
// another may report the new window's gain before the old one's loss, which must not count.
void GuiEngine::trackEngineFocus(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) {
        return;
    }
    if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        mEngineFocus = true;
    } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && event.window.windowID == m_activeId) {
        mEngineFocus = false;
    }
}

bool GuiEngine::pollEvent(SDL_Event& event) {
    if (!m_injected.empty()) {
        // A window-system event must not wait behind a stream of injected input (a glide
        // injects a motion every pass): it answers something that happened before, such as
        // the focus moving to a dialog, and would otherwise undo what later input did.
        if (takeWindowSystemEvent(event)) {
            return true;
        }
        event = m_injected.front();
        m_injected.pop_front();
        return true;
    }
    while (SDL_PollEvent(&event)) {
        if (mDemoRunner && !mDemoRunner->acceptRealEvent(event)) {
            continue;
        }
        if (event.type == SDL_MOUSEMOTION) {
            // A flood of motion must not lag behind: only the newest position counts.
            SDL_Event newer;
            while (SDL_PeepEvents(&newer, 1, SDL_GETEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) == 1) {
                event = newer;
            }
        }
        return true;
    }
    return false;
}

void GuiEngine::requestFrame() {
    sFrameRequested = true;
    sFrameRequestedNext = true;
    if (sDrawing && sRenderBegun) {
        sLateRequest = true;
    }
}

void GuiEngine::requestFrameAt(Uint32 due) {
    // Only the earliest time counts; signed differences stay right when the tick count wraps.
    if (!sFrameDue || static_cast<Sint32>(due - sFrameDueAt) < 0) {
        sFrameDueAt = due;
        sFrameDue = true;
    }
}

bool GuiEngine::timerFellDue(Uint32 now) {
    if (!sFrameDue || static_cast<Sint32>(now - sFrameDueAt) < 0) {
        return false;
    }
    sFrameDue = false;
    return true;
}

void GuiEngine::finishFrame() {
    sFrameRequested = sFrameRequestedNext;
    sFrameRequestedNext = false;
}

bool GuiEngine::frameNeeded() const {
    if (mFramesOnDemand && !(mDemoRunner && mDemoRunner->running())) {
        return sFrameRequested;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Command line and fullscreen

bool GuiEngine::takeCommandLineOptions(int& argc, char** argv) {
    int kept = 1;
    bool seen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--window-size") {
            argv[kept++] = argv[i];
            continue;
        }
        if (seen) {
            return refuseOption("--window-size darf nur einmal angegeben werden");
        }
        seen = true;
        int w = 0;
        int h = 0;
        bool fullscreen = false;
        if (i + 1 >= argc || !parseWindowSize(argv[i + 1], w, h, fullscreen)) {
            return refuseOption("--window-size braucht BREITExHOEHE (1 bis 8192) oder fullscreen");
        }
        setStartWindowSize(w, h);
        setStartFullscreen(fullscreen);
        ++i;
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

bool GuiEngine::refuseOption(const std::string& message) {
    mOptionError = message;
    SDL_Log("%s", message.c_str());
    return false;
}

bool GuiEngine::parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen) {
    if (text == "fullscreen") {
        w = 0;
        h = 0;
        fullscreen = true;
        return true;
    }
    const std::string_view size(text);
    const size_t x = size.find('x');
    int pw = 0;
    int ph = 0;
    if (x == std::string_view::npos || !zkParseInt(size.substr(0, x), pw, ZK_NUMBER_DIGITS) ||
        !zkParseInt(size.substr(x + 1), ph, ZK_NUMBER_DIGITS)) {
        return false;
    }
    if (pw < 1 || pw > 8192 || ph < 1 || ph > 8192) {
        return false;
    }
    w = pw;
    h = ph;
    fullscreen = false;
    return true;
}

void GuiEngine::applyStartWindowSize() {
    if (mStartSizeApplied || !MainAppWindow) {
        return;
    }
    mStartSizeApplied = true;
    SDL_Window* window = MainAppWindow->window;
    if (mStartFullscreen) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            SDL_Log("Desktop-Vollbild fehlgeschlagen: %s", SDL_GetError());
        }
    } else {
        if (mStartW < 1 || mStartH < 1) {
            return;
        }
        SDL_SetWindowSize(window, mStartW, mStartH);
        int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window, &w, &h);
    resizeAppWindow(MainAppWindow, w, h);
    MainAppWindow->main_window->resize(MainAppWindow->renderer, w, h);
}

void GuiEngine::toggleFullscreen() {
    if (!MainAppWindow) {
        return;
    }
    Uint32 flags = SDL_GetWindowFlags(MainAppWindow->window);
    bool isFullscreen = flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(MainAppWindow->window, isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        SDL_Log("Fenstermodus konnte nicht gewechselt werden: %s", SDL_GetError());
    }
}

bool GuiEngine::handleFullscreenKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || mFullscreenKey == 0 || event.key.keysym.sym != mFullscreenKey) {
        return false;
    }
    if ((event.key.keysym.mod & FULLSCREEN_BLOCKING_MODS) != 0) {
        return false;
    }
    if (!MainAppWindow || event.key.windowID != MainAppWindow->id || m_modal || mDemoRunner) {
        return false;
    }
    if (!event.key.repeat) {
        toggleFullscreen();
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Windows

AppWindow* GuiEngine::createBareAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                          Uint32 flags) {
    if (GuiDisplayMissing()) {
        throw std::runtime_error(std::string("no display (SDL fell back to its \"") +
                                 SDL_GetCurrentVideoDriver() + "\" video driver, which shows nothing)");
    }
    requestFrame();
    Uint32 rendererFlags = isRunningUnderWine() ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (rendererNeedsGlWindow(rendererFlags)) {
        flags |= SDL_WINDOW_OPENGL;
    }
    auto* aw = new AppWindow();
    aw->window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!aw->window) {
        delete aw;
        throw std::runtime_error(SDL_GetError());
    }
    aw->renderer = SDL_CreateRenderer(aw->window, -1, rendererFlags);
    if (!aw->renderer) {
        std::string message = SDL_GetError();
        SDL_DestroyWindow(aw->window);
        delete aw;
        throw std::runtime_error(message);
    }
    SDL_SetWindowData(aw->window, "AppWindow", aw);
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
    aw->gui_engine = ge;
    aw->w = w;
    aw->h = h;
    return aw;
}

static void createCanvas(AppWindow* aw, int w, int h) {
    aw->pixels = new unsigned char[static_cast<size_t>(w) * h * 4]();
    aw->csurface = cairo_image_surface_create_for_data(aw->pixels, CAIRO_FORMAT_ARGB32, w, h, w * 4);
    aw->cr = cairo_create(aw->csurface);
}

static void freeCanvas(AppWindow* aw) {
    if (aw->cr) {
        cairo_destroy(aw->cr);
    }
    if (aw->csurface) {
        cairo_surface_destroy(aw->csurface);
    }
    delete[] aw->pixels;
    aw->cr = nullptr;
    aw->csurface = nullptr;
    aw->pixels = nullptr;
}

bool GuiEngine::finishAppWindow(AppWindow* aw, const std::string& title, int w, int h) {
    createCanvas(aw, w, h);
    aw->id = SDL_GetWindowID(aw->window);
    if (aw->id == 0) {
        freeCanvas(aw);
        SDL_DestroyRenderer(aw->renderer);
        SDL_DestroyWindow(aw->window);
        return false;
    }
    GuiGlobalWindowList.push_back(aw);
    aw->title = title;
    GuiWindowSystemWatch(aw->window);

    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(aw->renderer, &info) == 0) {
        ZK_INFO("Renderer-info: %s", info.name);
    }
    ZK_INFO("Video-driver: %s", SDL_GetCurrentVideoDriver());
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetIntegerScale(aw->renderer, SDL_TRUE);
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    SDL_RaiseWindow(aw->window);
    if (GuiHeadless() && (SDL_GetWindowFlags(aw->window) & SDL_WINDOW_SHOWN)) {
        mHeadlessFocus->windowShown(aw->id);
    }

    cairo_set_operator(aw->cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(aw->cr);
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_OVER);

    if (mFirstWindowIsMain && !MainAppWindow) {
        MainAppWindow = aw;
    }
    if (!active()) {
        setActive(aw->id);
    }
    return true;
}

AppWindow* GuiEngine::createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color color) {
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, flags);
    aw->main_window = new GuiWindow(aw, -1, 0, 0, w, h, color);
    if (!finishAppWindow(aw, title, w, h)) {
        delete aw->main_window;
        delete aw;
        return nullptr;
    }
    return aw;
}

AppWindow* GuiEngine::finishDialog(AppWindow* aw, GuiWindow* root, const std::string& title, int w, int h) {
    aw->main_window = root;
    if (!finishAppWindow(aw, title, w, h)) {
        delete root;
        delete aw;
        return nullptr;
    }
    attachDialog(aw);
    return aw;
}

static bool isCentringValue(int v) {
    return (static_cast<unsigned>(v) & 0xFFFF0000u) == SDL_WINDOWPOS_CENTERED_MASK;
}

void GuiEngine::resolveDialogPosition(int& x, int& y, int w, int h) const {
    if (!MainAppWindow || !MainAppWindow->window) {
        return;
    }
    SDL_Rect parent{};
    SDL_GetWindowPosition(MainAppWindow->window, &parent.x, &parent.y);
    SDL_GetWindowSize(MainAppWindow->window, &parent.w, &parent.h);
    SDL_Rect bounds{};
    int display = SDL_GetWindowDisplayIndex(MainAppWindow->window);
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        bounds = SDL_Rect{};
    }
    int cx = 0;
    int cy = 0;
    GuiCenterOver(parent, bounds, w, h, cx, cy);
    if (isCentringValue(x)) {
        x = cx;
    }
    if (isCentringValue(y)) {
        y = cy;
    }
}

void GuiEngine::attachDialog(AppWindow* aw) const {
    if (MainAppWindow && MainAppWindow->window && aw != MainAppWindow) {
        SDL_SetWindowModalFor(aw->window, MainAppWindow->window);
    }
}

namespace {
struct RendererSizes {
    int ow = 0, oh = 0, lw = 0, lh = 0, ww = 0, wh = 0;
    explicit RendererSizes(AppWindow* aw) {
        SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
        SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
        SDL_GetWindowSize(aw->window, &ww, &wh);
    }
};
}  // namespace

void GuiEngine::resizeAppWindow(AppWindow* aw, int w, int h) {
    requestFrame();
    if (!aw || w < 1 || h < 1 || (w == aw->w && h == aw->h)) {
        return;
    }
    if (zentak_debug_filter & ZK_LEVEL_INFO) {
        RendererSizes s(aw);
        ZK_INFO(
            "[resize-diag] BEFORE: requested=%dx%d aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d "
            "windowSize=%dx%d",
            w, h, aw->w, aw->h, s.ow, s.oh, s.lw, s.lh, s.ww, s.wh);
    }
    freeCanvas(aw);
    createCanvas(aw, w, h);
    aw->w = w;
    aw->h = h;
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
    if (zentak_debug_filter & ZK_LEVEL_INFO) {
        RendererSizes s(aw);
        ZK_INFO("[resize-diag] AFTER:  aw->w/h=%dx%d rendererOutput=%dx%d logicalSize=%dx%d", aw->w, aw->h,
                s.ow, s.oh, s.lw, s.lh);
    }
}

AppWindow* GuiEngine::byId(Uint32 id) const {
    return GuiFindWindowById(id);
}

static GuiWindow* rootOfEditor(IEditable* editor) {
    auto* obj = dynamic_cast<GuiObject*>(editor);
    return obj ? obj->mOwner : nullptr;
}

void GuiEngine::forgetEditorsOf(AppWindow* aw) {
    IEditable* owner = mCaretManager.getOwner();
    if (owner && rootOfEditor(owner) == aw->main_window) {
        mCaretManager.activate(nullptr);
    }
    if (m_prevEditable && rootOfEditor(m_prevEditable) == aw->main_window) {
        m_prevEditable = nullptr;
    }
}

void GuiEngine::destroyAllWindows() {
    m_toDestroy.clear();
    // The newest first: dialogs before the windows they belong to.
    while (!GuiGlobalWindowList.empty()) {
        destroyWindow(GuiGlobalWindowList.back()->id);
    }
}

bool GuiEngine::destroyWindow(Uint32 id) {
    requestFrame();
    AppWindow* aw = byId(id);
    if (!aw) {
        return false;
    }
    if (m_activeId == id) {
        // The oldest other window (the main window, as a rule) takes over.
        m_activeId = 0;
        for (const AppWindow* other : GuiGlobalWindowList) {
            if (other->id != id) {
                m_activeId = other->id;
                break;
            }
        }
        if (m_activeId == 0) {
            if (SDL_Window* focus = SDL_GetKeyboardFocus()) {
                Uint32 focusId = SDL_GetWindowID(focus);
                if (focusId != id && byId(focusId)) {
                    m_activeId = focusId;
                }
            }
        }
    }
    GuiGlobalWindowList.erase(std::remove(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw),
                              GuiGlobalWindowList.end());
    if (MainAppWindow == aw) {
        MainAppWindow = nullptr;
    }
    if (m_modal && m_modal == aw->main_window) {
        m_modal = nullptr;
        mCaretManager.activate(m_prevEditable);
        m_prevEditable = nullptr;
    }
    forgetEditorsOf(aw);
    mHeadlessFocus->windowDestroyed(id);

    delete aw->main_window;
    aw->main_window = nullptr;
    OnRendererDestroyed(aw->renderer);
    if (aw->texture) {
        SDL_DestroyTexture(aw->texture);
    }
    freeCanvas(aw);
    SDL_SetWindowData(aw->window, "AppWindow", nullptr);
    GuiWindowSystemForget(aw->window);
    SDL_DestroyRenderer(aw->renderer);
    SDL_DestroyWindow(aw->window);
    GuiWindowSystemSettle();
    delete aw;
    return true;
}

void GuiEngine::processDestroyRequests() {
    std::vector<Uint32> ids;
    ids.swap(m_toDestroy);
    for (Uint32 id : ids) {
        destroyWindow(id);
    }
}

// ---------------------------------------------------------------------------------------
// Modality

void GuiEngine::openModal(GuiWindow* root) {
    requestFrame();
    m_prevEditable = mCaretManager.getOwner();
    mCaretManager.activate(nullptr);
    m_modal = root;
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (aw->main_window && aw->main_window != root) {
            aw->main_window->cancelMouseCapture();
        }
    }
}

void GuiEngine::closeModal(GuiWindow* root, int result) {
    if (!root || root != m_modal) {
        return;
    }
    m_modal = nullptr;
    requestFrame();
    // The caret goes back before the result is reported: the application may open the next
    // dialog in answer, which saves the caret owner anew and must not be overridden later.
    mCaretManager.activate(m_prevEditable);
    m_prevEditable = nullptr;
    root->dispatchCommand(GUI_CMD_MODAL_CLOSED, result, 0, root);
}
