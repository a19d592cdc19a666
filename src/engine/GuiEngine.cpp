/*
 * Brings up SDL, SDL_image, SDL_ttf and the default font, tears them down in reverse, and keeps
 * the process-wide registry of open windows in GuiGlobalWindowList with MainAppWindow among them.
 * A window is made in two steps: createBareAppWindow makes the SDL window and renderer, then
 * finishAppWindow gives it a cairo canvas, an id and a place in the list, with dialogs centred
 * over the main window first. destroyWindow undoes that, picking a new active window and dropping
 * caret, modal and focus references to the window before deleting it. The engine's command-line
 * option is read by takeCommandLineOptions and applied once by applyStartWindowSize when the loop
 * starts. openModal and closeModal save and restore the caret owner around a modal root.
 */
#include "engine/GuiEngine.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "core/IEditable.h"
#include "core/GuiObject.h"
#include "engine/GuiHeadlessFocus.h"
#include "engine/GuiVideoDriver.h"
#include "engine/GuiVirtualClock.h"
#include "engine/GuiWindow.h"
#include "engine/GuiWindowSystem.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"
#include "zentak/zkNumber.h"

// Set by finishAppWindow only when mFirstWindowIsMain is on and none is set yet; cleared by
// destroyWindow and the destructor.
AppWindow* MainAppWindow = nullptr;

namespace {
// Made before any dynamic initialisation and never destroyed: an engine in a global object,
// whose destructor runs from the exit handlers, still finds its windows listed.
union NeverDestroyedWindowList {
    // A union never destroys its members on its own, so the empty destructor leaves the vector
    // alive for the whole process.
    constexpr NeverDestroyedWindowList() : list() {}
    ~NeverDestroyedWindowList() {}
    std::vector<AppWindow*> list;
};
// constinit forces constant initialisation, which happens before any dynamic initialiser of
// another global runs.
constinit NeverDestroyedWindowList windowList;
}  // namespace

// The reference is bound at constant initialisation as well, so code running in other globals'
// constructors or exit handlers finds it bound.
constinit std::vector<AppWindow*>& GuiGlobalWindowList = windowList.list;
Uint32 GuiGlobalStartTime = 0;
// Read only when GuiApplyWindowsDpiHint runs, which the engine's constructor does; setting it
// later has no effect until then.
static bool g_windowsDpiAware = false;
// Shift, Ctrl, Alt and GUI; Num Lock and Caps Lock do not count as held modifiers.
static const Uint16 FULLSCREEN_BLOCKING_MODS = 0x0FC3;

// The presence of WINEUSERNAME in the environment is the only test; createBareAppWindow then asks
// for a software renderer.
static bool isRunningUnderWine() {
    return SDL_getenv("WINEUSERNAME") != nullptr;
}

// SDL's GL renderers need a GL window and replace any other by a new one, so a window
// made without the flag exists twice, under two ids, for a moment: tools that find the
// program's window by its title (xdotool, screen recorders) may take the one that goes.
// Ask for a GL window at once when SDL will pick a GL renderer.
static bool rendererNeedsGlWindow(Uint32 rendererFlags) {
    // A software renderer never needs a GL window.
    if ((rendererFlags & SDL_RENDERER_SOFTWARE) != 0) {
        return false;
    }
    const char* name = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_RendererInfo first{};
    // Driver index 0 is queried only when no hint names a driver.
    if ((name == nullptr || *name == '\0') && SDL_GetRenderDriverInfo(0, &first) == 0) {
        name = first.name;  // without a hint SDL takes the first driver that works
    }
    // A case-insensitive prefix compare, so "opengl" and "opengles2" both count; an unknown name
    // gives false.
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
    // Resetting the hint when off also undoes an earlier "permonitorv2"; the block is compiled
    // only where SDL's headers define the hint.
    if (g_windowsDpiAware) {
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    } else {
        SDL_ResetHint(SDL_HINT_WINDOWS_DPI_AWARENESS);
    }
#endif
}

// Windows are listed only once they have a non-zero id, so an id of 0 always yields null.
AppWindow* GuiFindWindowById(Uint32 id) {
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (aw->id == id) {
            return aw;
        }
    }
    return nullptr;
}

// Example: parent {100,100,800,600} and a 400 x 300 dialog give x = 100 + 400/2 = 300, y = 100 +
// 300/2 = 250; with bounds {0,0,1024,768} a 1200-wide dialog gets min(300, -176) = -176, then
// max(0, -176) = 0.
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
    // Drawing state left by an earlier engine must not make this engine's first frame count as
    // begun or late.
    sDrawing = sRenderBegun = sLateRequest = false;
    // These hints have to be set before SDL_Init reads them.
    GuiApplyWindowsDpiHint();
    GuiApplyHeadlessHints();
    SDL_Init(SDL_INIT_VIDEO);
    // A click that brings a window to the front also reaches it as a button press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    SDL_Rect bounds;
    // Index 1 when two or more displays exist, else 0; a failure is only logged.
    int display = SDL_GetNumVideoDisplays() >= 2 ? 1 : 0;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) {
        ZK_ERROR("Failed to get bounds");
    }

    IMG_Init(IMG_INIT_PNG);
    // The destructor never runs for a constructor that throws, so SDL_image and SDL are shut down
    // here before the throw.
    if (TTF_Init() != 0) {
        ZK_ERROR("TTF_Init error: %s", SDL_GetError());
        Error error;
        error.mErrCode = 1;
        error.mMessage = std::string("TTF_Init error: ") + SDL_GetError();
        IMG_Quit();
        SDL_Quit();
        throw error;
    }
    // Text input events are switched on only when the default font opened.
    if (GuiOpenDefaultFonts()) {
        SDL_StartTextInput();
    }
}

GuiEngine::~GuiEngine() {
    // The virtual clock is stopped before anything it might drive is torn down.
    if (mVirtualTime) {
        GuiVirtualClock::stop();
    }
    destroyAllWindows();
    DestroyAllRetired();
    if (mDemoRunner) {
        // The runner's fonts and the default fonts are closed before TTF_Quit, so no font outlives
        // SDL_ttf.
        mDemoRunner->releaseFonts();
    }
    GuiCloseDefaultFonts();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    MainAppWindow = nullptr;
    // destroyAllWindows has normally emptied the list already; clearing it leaves nothing pointing
    // at freed windows.
    GuiGlobalWindowList.clear();
}

// The loop itself is in GuiEngineLoop.cpp; run stays here, so that its debug lines name the
// engine's own source as they always have.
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

// ---------------------------------------------------------------------------------------
// Command line and fullscreen

bool GuiEngine::takeCommandLineOptions(int& argc, char** argv) {
    // argv[0] stays; every argument other than the option and its value is moved down in place.
    // Example: "prog --window-size 800x600 -v" leaves argv {prog, -v}, argc 2, argv[2] null.
    int kept = 1;
    bool seen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) != "--window-size") {
            argv[kept++] = argv[i];
            continue;
        }
        if (seen) {
            // A refusal returns at once, before argc is updated.
            return refuseOption("--window-size darf nur einmal angegeben werden");
        }
        seen = true;
        int w = 0;
        int h = 0;
        bool fullscreen = false;
        // The value is the next argument, skipped by the ++i below.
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

// Example: "800x600" splits at the first 'x' into "800" and "600", giving w 800, h 600 and
// fullscreen false; "0x600" parses but fails the range check.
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
    // Returning while there is no main window leaves the flag unset, so a later call can still
    // apply the size.
    if (mStartSizeApplied || !MainAppWindow) {
        return;
    }
    // Set before anything else, so a zero start size also counts as applied and is never retried.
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
        // A negative (failed) display index falls back to display 0.
        int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                              SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    // The size is read back from SDL, since fullscreen or the window manager may give another one
    // than asked; canvas and root layout then follow it.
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
    // Either fullscreen flag counts as fullscreen; the toggle always goes to desktop fullscreen or
    // back to a window.
    bool isFullscreen = flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (SDL_SetWindowFullscreen(MainAppWindow->window, isFullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        SDL_Log("Fenstermodus konnte nicht gewechselt werden: %s", SDL_GetError());
    }
}

bool GuiEngine::handleFullscreenKey(const SDL_Event& event) {
    // A key of 0 switches the feature off.
    if (event.type != SDL_KEYDOWN || mFullscreenKey == 0 || event.key.keysym.sym != mFullscreenKey) {
        return false;
    }
    if ((event.key.keysym.mod & FULLSCREEN_BLOCKING_MODS) != 0) {
        return false;
    }
    // Only the main window's own key press counts, and not while a dialog is modal or a screenplay
    // runs.
    if (!MainAppWindow || event.key.windowID != MainAppWindow->id || m_modal || mDemoRunner) {
        return false;
    }
    // Auto-repeats are used up without toggling, so holding the key toggles once.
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
    // The new window is drawn in the next frame even with frames on demand.
    requestFrame();
    Uint32 rendererFlags = isRunningUnderWine() ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (rendererNeedsGlWindow(rendererFlags)) {
        flags |= SDL_WINDOW_OPENGL;
    }
    // On each failure below, what was already made is destroyed before the throw.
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
    // Lets code holding only the SDL_Window find its AppWindow; destroyWindow clears it before the
    // window goes.
    SDL_SetWindowData(aw->window, "AppWindow", aw);
    // The logical size equals the window size, one logical unit per pixel.
    SDL_RenderSetLogicalSize(aw->renderer, w, h);
    aw->gui_engine = ge;
    aw->w = w;
    aw->h = h;
    return aw;
}

// Zeroed by calloc, which for a canvas of this size maps pages that the system zeroes when
// first touched: a program that never paints on it pays neither the memory nor the time.
static void createCanvas(AppWindow* aw, int w, int h) {
    // w * h * 4 bytes; the multiplication runs in size_t, so the byte count for the largest
    // accepted size of 8192 x 8192 (268435456) is not computed in int. The stride w * 4 is one
    // ARGB32 row.
    aw->pixels = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(w) * h, 4));
    aw->csurface = cairo_image_surface_create_for_data(aw->pixels, CAIRO_FORMAT_ARGB32, w, h, w * 4);
    aw->cr = cairo_create(aw->csurface);
}

// Each pointer is nulled after it is freed, so a second call or a call on a half-made canvas frees
// nothing twice.
static void freeCanvas(AppWindow* aw) {
    if (aw->cr) {
        cairo_destroy(aw->cr);
    }
    if (aw->csurface) {
        cairo_surface_destroy(aw->csurface);
    }
    std::free(aw->pixels);
    aw->cr = nullptr;
    aw->csurface = nullptr;
    aw->pixels = nullptr;
}

bool GuiEngine::finishAppWindow(AppWindow* aw, const std::string& title, int w, int h) {
    // The canvas is made first, so the failure path below can free it together with the window.
    createCanvas(aw, w, h);
    aw->id = SDL_GetWindowID(aw->window);
    if (aw->id == 0) {
        freeCanvas(aw);
        SDL_DestroyRenderer(aw->renderer);
        SDL_DestroyWindow(aw->window);
        return false;
    }
    // Listed only once its id is known.
    GuiGlobalWindowList.push_back(aw);
    aw->title = title;
    GuiWindowSystemWatch(aw->window);

    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(aw->renderer, &info) == 0) {
        ZK_INFO("Renderer-info: %s", info.name);
    }
    ZK_INFO("Video-driver: %s", SDL_GetCurrentVideoDriver());
    // Nearest-pixel scaling for textures made from now on, and integer scaling of the logical
    // size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    SDL_RenderSetIntegerScale(aw->renderer, SDL_TRUE);
    // GuiFillRect relies on blending being the renderer's mode to draw opaque fills unblended.
    SDL_SetRenderDrawBlendMode(aw->renderer, SDL_BLENDMODE_BLEND);
    SDL_RaiseWindow(aw->window);
    if (GuiHeadless() && (SDL_GetWindowFlags(aw->window) & SDL_WINDOW_SHOWN)) {
        mHeadlessFocus->windowShown(aw->id);
    }

    // The canvas starts clear (all zero), as painting it with the clear operator would leave it.
    cairo_set_operator(aw->cr, CAIRO_OPERATOR_OVER);

    if (mFirstWindowIsMain && !MainAppWindow) {
        MainAppWindow = aw;
    }
    // The first window made becomes the active one when none is active.
    if (!active()) {
        setActive(aw->id);
    }
    return true;
}

AppWindow* GuiEngine::createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                      Uint32 flags, SDL_Color color) {
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, flags);
    // The root, with id -1, covers the whole window from 0,0.
    aw->main_window = new GuiWindow(aw, -1, 0, 0, w, h, color);
    if (!finishAppWindow(aw, title, w, h)) {
        // finishAppWindow already destroyed the SDL window and renderer; the root and the
        // AppWindow are freed here.
        delete aw->main_window;
        delete aw;
        return nullptr;
    }
    return aw;
}

AppWindow* GuiEngine::finishDialog(AppWindow* aw, GuiWindow* root, const std::string& title, int w, int h) {
    aw->main_window = root;
    if (!finishAppWindow(aw, title, w, h)) {
        // The root is owned from here, so a failure deletes it too.
        delete root;
        delete aw;
        return nullptr;
    }
    attachDialog(aw);
    return aw;
}

static bool isCentringValue(int v) {
    // SDL_WINDOWPOS_CENTERED_DISPLAY(n) keeps its mask in the upper 16 bits and n in the lower, so
    // a centring value for any display matches.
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
    // An unknown display or usable area leaves bounds empty, and GuiCenterOver then does not
    // clamp.
    if (display < 0 || SDL_GetDisplayUsableBounds(display, &bounds) != 0) {
        bounds = SDL_Rect{};
    }
    int cx = 0;
    int cy = 0;
    GuiCenterOver(parent, bounds, w, h, cx, cy);
    // Only centring coordinates are replaced; explicit ones stay as given.
    if (isCentringValue(x)) {
        x = cx;
    }
    if (isCentringValue(y)) {
        y = cy;
    }
}

void GuiEngine::attachDialog(AppWindow* aw) const {
    // A window is never made modal for itself.
    if (MainAppWindow && MainAppWindow->window && aw != MainAppWindow) {
        SDL_SetWindowModalFor(aw->window, MainAppWindow->window);
    }
}

namespace {
struct RendererSizes {
    // Output size in pixels, logical size and window size, read only for the diagnostic log lines
    // below.
    int ow = 0, oh = 0, lw = 0, lh = 0, ww = 0, wh = 0;
    explicit RendererSizes(AppWindow* aw) {
        SDL_GetRendererOutputSize(aw->renderer, &ow, &oh);
        SDL_RenderGetLogicalSize(aw->renderer, &lw, &lh);
        SDL_GetWindowSize(aw->window, &ww, &wh);
    }
};
}  // namespace

void GuiEngine::resizeAppWindow(AppWindow* aw, int w, int h) {
    // A frame is requested even when the size turns out unchanged or invalid.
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
    // The new canvas starts zeroed, so what was painted on the old one is lost.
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
    // An editor that is no GuiObject has no root and never matches a window.
    auto* obj = dynamic_cast<GuiObject*>(editor);
    return obj ? obj->mOwner : nullptr;
}

void GuiEngine::forgetEditorsOf(AppWindow* aw) {
    IEditable* owner = mCaretManager.getOwner();
    // Both the caret owner and the saved editor are dropped when they belong to aw, so neither is
    // used after its window is deleted.
    if (owner && rootOfEditor(owner) == aw->main_window) {
        mCaretManager.activate(nullptr);
    }
    if (m_prevEditable && rootOfEditor(m_prevEditable) == aw->main_window) {
        m_prevEditable = nullptr;
    }
}

void GuiEngine::destroyAllWindows() {
    // Pending requests are dropped, since every window goes here anyway.
    m_toDestroy.clear();
    // The newest first: dialogs before the windows they belong to.
    while (!GuiGlobalWindowList.empty()) {
        // Each call removes that window from the list, so the loop ends.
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
        // The first other window in the list, the oldest, becomes active.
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
    // Removed from the list before its parts are deleted, so lookups during the teardown no longer
    // find it.
    GuiGlobalWindowList.erase(std::remove(GuiGlobalWindowList.begin(), GuiGlobalWindowList.end(), aw),
                              GuiGlobalWindowList.end());
    if (MainAppWindow == aw) {
        MainAppWindow = nullptr;
    }
    // Modality of a root in this window ends without GUI_CMD_MODAL_CLOSED; the saved editor gets
    // the caret back, and forgetEditorsOf drops it again if it lived in this window.
    if (m_modal && m_modal == aw->main_window) {
        m_modal = nullptr;
        mCaretManager.activate(m_prevEditable);
        m_prevEditable = nullptr;
    }
    forgetEditorsOf(aw);
    mHeadlessFocus->windowDestroyed(id);

    delete aw->main_window;
    aw->main_window = nullptr;
    // Called while the renderer still exists, before its texture, canvas and renderer are
    // destroyed.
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
    // Swapped out first, so requests made while these windows are destroyed wait for the next
    // call; an id already gone is skipped by destroyWindow.
    ids.swap(m_toDestroy);
    for (Uint32 id : ids) {
        destroyWindow(id);
    }
}

// ---------------------------------------------------------------------------------------
// Modality

void GuiEngine::openModal(GuiWindow* root) {
    requestFrame();
    // The saved owner is overwritten by a further openModal, as is m_modal.
    m_prevEditable = mCaretManager.getOwner();
    mCaretManager.activate(nullptr);
    m_modal = root;
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (aw->main_window && aw->main_window != root) {
            // A drag begun in another window cannot continue there while the modal window is open.
            aw->main_window->cancelMouseCapture();
        }
    }
}

void GuiEngine::closeModal(GuiWindow* root, int result) {
    // A null root or one that is not the modal root changes nothing.
    if (!root || root != m_modal) {
        return;
    }
    m_modal = nullptr;
    requestFrame();
    // The caret goes back before the result is reported: the application may open the next
    // dialog in answer, which saves the caret owner anew and must not be overridden later.
    mCaretManager.activate(m_prevEditable);
    m_prevEditable = nullptr;
    // result is reported as the event's source id, with root as sender.
    root->dispatchCommand(GUI_CMD_MODAL_CLOSED, result, 0, root);
}
