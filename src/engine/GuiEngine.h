#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GuiCaretManager.h"
#include "core/GuiEvent.h"
#include "engine/AppWindow.h"
#include "engine/GuiDefaultFont.h"
#include "engine/IDemoRunner.h"
#include "engine/IInputRecorder.h"

class GuiHeadlessFocus;
class GuiWindow;
class IEditable;

/// The application object: brings up SDL, SDL_image, SDL_ttf and FreeType, owns every
/// AppWindow, runs the one event and frame loop and tears everything down. An application
/// derives from it and implements onFrame and onEvent.
class GuiEngine {
public:
    /// What the constructor throws when the toolkit cannot start (SDL_ttf failed).
    struct Error {
        int mErrCode = 0;      ///< A code for the failure; 1 for SDL_ttf.
        std::string mMessage;  ///< What failed, with SDL's message.
    };

    /// Brings up SDL's video, SDL_image, SDL_ttf and FreeType and opens the default font
    /// (GuiDefaultFont, GuiDefaultFace). Throws Error when SDL_ttf cannot start; a missing
    /// font is logged and leaves GuiDefaultFont null.
    GuiEngine();
    /// Destroys every window, the default font and the libraries brought up.
    virtual ~GuiEngine();
    GuiEngine(const GuiEngine&) = delete;
    GuiEngine& operator=(const GuiEngine&) = delete;

    /// Draws one frame of aw and presents it; called by the loop for every open window in
    /// each pass that draws.
    virtual void onFrame(AppWindow* aw) = 0;
    /// Handles an event for aw: a raw SDL event to route to its root window, or a command
    /// from one of its controls (ge.type says which).
    virtual void onEvent(AppWindow* aw, GuiEvent& ge) = 0;
    /// Runs the event and frame loop until the program ends (shutdown(), the main window
    /// closed, SIGINT or SIGTERM); every window hears a close event before it returns.
    virtual void run();

    /// Asks the loop to end after the current pass; every window is told with a close event.
    void shutdown() { mQuitRequest = true; }
    /// Queues event to be handled as if it came from SDL, before any real input.
    void injectEvent(const SDL_Event& event) { m_injected.push_back(event); }
    /// Takes the next event to handle: injected events first (but window-system answers
    /// before them), else SDL's, with a run of mouse motion reduced to the newest. False when
    /// none waits.
    bool pollEvent(SDL_Event& event);
    /// True while events the program caused are still to be handled: injected events, or
    /// what the window system answered to the program's requests so far (this waits for its
    /// answers first). A screenplay's next step starts only when this is false.
    bool eventsPending();
    /// Attaches the screenplay runner (not owned; null for none).
    void setDemoRunner(IDemoRunner* runner) { mDemoRunner = runner; }
    /// The attached screenplay runner; null for none.
    IDemoRunner* demoRunner() const { return mDemoRunner; }
    /// Attaches a recorder of the user's input (not owned; null for none). It sees every event
    /// the program handles and each pass; not meant to be used together with a screenplay,
    /// whose injected events it would take for the user's.
    void setInputRecorder(IInputRecorder* recorder) { mInputRecorder = recorder; }

    // Frames on demand: one request keeps a frame wanted for this pass and the next. With
    // them switched on, the loop draws only when a frame is wanted (one frame drawn after the
    // request is enough) and otherwise sleeps until the next event or the time a frame was
    // asked for with requestFrameAt (the earliest of those asked since the last frame).
    /// Asks for a frame: with frames on demand, one request keeps a frame wanted for this
    /// pass and the next.
    static void requestFrame();
    /// Asks for a frame when the engine clock (GuiClock, ms) reaches due; only the earliest
    /// time asked for since the last frame counts. With frames on demand the loop sleeps
    /// until then at most.
    static void requestFrameAt(Uint32 due);
    /// Ends the frame requests of this pass: a request stays wanted for one more pass.
    static void finishFrame();
    /// True when this pass should draw: always, unless frames come on demand (and no
    /// screenplay runs) and none was asked for.
    bool frameNeeded() const;
    /// Called by a root window when it begins to draw: with frames on demand, a request made
    /// before that is shown by this frame, one made later by the next.
    static void windowRenderBegins();
    /// How long the loop may wait for an event after this pass, in milliseconds: 0 not at all
    /// (it paces itself to the frame rate), -1 until the next event.
    int idleWaitMs(Uint32 now) const;

    /// Sets the frame rate the loop paces itself to, in frames per second (60 by default);
    /// 0 or less does not pace.
    void setTargetFPS(int fps) { mTargetFPS = fps; }
    /// Virtual time (GuiVirtualClock): every clock of the program advances by exactly 1/60 s
    /// per pass of the loop, and while a screenplay runs the loop neither sleeps nor paces.
    void setVirtualTime(bool on);
    /// True while virtual time is on.
    bool virtualTime() const { return mVirtualTime; }
    /// Switches frames on demand (off by default): the loop then draws only when a frame is
    /// wanted (one frame drawn after the request is enough) and otherwise sleeps until the
    /// next event or the time a frame was asked for with requestFrameAt.
    void setFramesOnDemand(bool on) { mFramesOnDemand = on; }
    /// True while frames are drawn on demand.
    bool framesOnDemand() const { return mFramesOnDemand; }
    /// Windows whose renderer keeps their picture between frames draw again only what
    /// changed: children that promise to change only through invalidate() (every control
    /// with a render cache, and those that say so) are left alone until they call it. For
    /// programs whose controls keep that promise; off by default, when every child is drawn
    /// every frame as far as the render cache allows.
    void setDrawOnlyChanges(bool on) { mDrawOnlyChanges = on; }
    /// True while windows draw only what changed.
    bool drawOnlyChanges() const { return mDrawOnlyChanges; }
    /// Sets the key that toggles desktop fullscreen of the main window (F11 by default; 0
    /// for none). It works without modifiers, and not while a dialog is modal or a
    /// screenplay runner is attached.
    void setFullscreenKey(SDL_Keycode key) { mFullscreenKey = key; }
    /// Counts a mouse button press; called by the root windows.
    void notePress() { ++mPressCount; }
    /// Mouse button presses any window of the program received so far: a control that counts
    /// clicks in a row (a double click) sees from it whether a press elsewhere came between.
    Uint64 pressCount() const { return mPressCount; }
    /// The caret manager that says which editor may show its caret.
    GuiCaretManager& getCaretManager() { return mCaretManager; }

    /// The engine's share of the command line: takes --window-size WxH|fullscreen out of
    /// argv (and argc). A refused option is logged and its message kept for optionError();
    /// then false.
    bool takeCommandLineOptions(int& argc, char** argv);
    /// The message of the option takeCommandLineOptions refused; empty when none was.
    const std::string& optionError() const { return mOptionError; }
    /// Reads a window size "WxH" (each 1 to 8192, decimal) or "fullscreen" (w and h 0).
    /// False, leaving the outputs unchanged, for any other text.
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen);
    /// Sets the size in pixels the main window takes (centred on its display) when the loop
    /// starts; 0 keeps the size it was created with.
    void setStartWindowSize(int w, int h) {
        mStartW = w;
        mStartH = h;
    }
    /// With on, the main window starts in desktop fullscreen when the loop starts.
    void setStartFullscreen(bool on) { mStartFullscreen = on; }
    /// Gives the main window the start size or fullscreen asked for, once; called when the
    /// loop starts.
    void applyStartWindowSize();

    /// Switches the main window between desktop fullscreen and a window.
    void toggleFullscreen();
    /// Toggles fullscreen when event is a press of the fullscreen key in the main window
    /// (see setFullscreenKey); true when the event was that key and is used up.
    bool handleFullscreenKey(const SDL_Event& event);

    // Windows. Creation throws std::runtime_error with SDL's message when the SDL window or
    // its renderer cannot be made, and when there is no display (GuiDisplayMissing).
    /// Creates an operating-system window with a plain GuiWindow root filled with color,
    /// owned by the engine. title, position, size in pixels and SDL window flags as
    /// SDL_CreateWindow takes them; ge is the engine the window reports to. Null when the
    /// window gets no id; throws std::runtime_error when the SDL window or its renderer cannot
    /// be made, and when there is no display.
    AppWindow* createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color color);
    /// Creates a dialog window (a GuiDialog root) as createAppWindow does; a centring
    /// position (SDL_WINDOWPOS_CENTERED) centres it over the main window, for which it is made
    /// modal by the window system.
    AppWindow* createAppDialog(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color color);
    /// Creates a dialog window as createAppDialog does, shown, with a root of type T (a
    /// GuiWindow) made with extra as its further constructor arguments.
    template <class T, class... Extra>
    AppWindow* createAppDialogAs(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                 Extra&&... extra);
    /// Creates the SDL window and its renderer only, without root window or registration
    /// (finishAppWindow does those). Throws as createAppWindow does.
    AppWindow* createBareAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                   Uint32 flags);
    /// Registers a window made by createBareAppWindow whose root is set: gives it its cairo
    /// canvas, id and title, raises it and lists it. False (the SDL window destroyed) when it
    /// gets no id.
    bool finishAppWindow(AppWindow* aw, const std::string& title, int w, int h);
    /// Replaces a centring x or y (SDL_WINDOWPOS_CENTERED) by the position that centres a
    /// w x h window over the main window, within its display's usable area.
    void resolveDialogPosition(int& x, int& y, int w, int h) const;
    /// Makes the window system treat aw as modal for the main window.
    void attachDialog(AppWindow* aw) const;
    /// Gives aw a new size in pixels: a new cairo canvas and renderer logical size (not the
    /// root window's layout; GuiObject::resize does that).
    void resizeAppWindow(AppWindow* aw, int w, int h);
    /// Destroys the window with that id now, with its root and every control; false when
    /// there is none. Another window becomes the active one.
    bool destroyWindow(Uint32 id);
    /// With it, the first window made becomes MainAppWindow (an application's main window).
    void setFirstWindowIsMain(bool on) { mFirstWindowIsMain = on; }
    /// Destroys every window now, with all its controls. An application whose control callbacks
    /// reach its own members calls it in its destructor, so that no control outlives them.
    void destroyAllWindows();
    /// Destroys the window with that id after the event being handled.
    void requestDestroy(Uint32 id) { m_toDestroy.push_back(id); }
    /// Destroys the windows whose destruction was requested.
    void processDestroyRequests();
    /// The window with that SDL window id; null for none. The windows are listed once, in
    /// GuiGlobalWindowList; a program has a handful, so they are looked up there.
    AppWindow* byId(Uint32 id) const;
    /// Makes the window with that id the active one (the one that takes events naming no
    /// window).
    void setActive(Uint32 id) { m_activeId = id; }
    /// The active window: the one that last gained the focus or a click; null for none.
    AppWindow* active() const { return byId(m_activeId); }
    /// The same as active().
    AppWindow* activeAppWindow() const { return active(); }

    /// Makes root's window modal: commands of other windows are not reported, their mouse
    /// captures end, and the caret is taken away until closeModal.
    void openModal(GuiWindow* root);
    /// Ends the modality of root (nothing if it is not modal), gives the caret back and
    /// reports GUI_CMD_MODAL_CLOSED with result as source id.
    void closeModal(GuiWindow* root, int result);
    /// True while a window is modal.
    bool hasModal() const { return m_modal != nullptr; }

    bool mQuitRequest = false;  ///< The loop ends after this pass (see shutdown()).
    bool mQuit = false;         ///< The loop has ended, or ends now.
    bool mEngineFocus = false;  ///< one of the program's windows has the keyboard focus
    Uint32 m_activeId = 0;      ///< The id of the active window; 0 for none.
    /// The editor that had the caret when a modal window opened, given it back on closing.
    IEditable* m_prevEditable = nullptr;
    std::vector<Uint32> m_toDestroy;           ///< Ids of windows to destroy after the event.
    std::deque<SDL_Event> m_injected;          ///< Injected events still to handle.
    IDemoRunner* mDemoRunner = nullptr;        ///< See setDemoRunner().
    IInputRecorder* mInputRecorder = nullptr;  ///< See setInputRecorder().
    GuiWindow* m_modal = nullptr;              ///< The modal root window; null for none.
    GuiCaretManager mCaretManager;             ///< See getCaretManager().
    int mTargetFPS = 60;                       ///< See setTargetFPS().
    bool mFramesOnDemand = false;              ///< See setFramesOnDemand().
    bool mFirstWindowIsMain = false;           ///< See setFirstWindowIsMain().
    bool mDrawOnlyChanges = false;             ///< See setDrawOnlyChanges().
    /// @name Start size
    /// @{

    /// The start size and fullscreen asked for (see setStartWindowSize), and whether they
    /// were applied.
    int mStartW = 0;
    int mStartH = 0;
    bool mStartFullscreen = false;
    bool mStartSizeApplied = false;
    /// @}
    SDL_Keycode mFullscreenKey = SDLK_F11;  ///< See setFullscreenKey().
    /// Keeps the keyboard focus of windows on a display that has no window manager.
    std::unique_ptr<GuiHeadlessFocus> mHeadlessFocus;
    bool mVirtualTime = false;  ///< See setVirtualTime().
    /// @name Input faster than frames
    /// @{

    /// The last pass handled a real event with more input queued behind it (the loop then
    /// does not wait); the engine clock's time of the last frame drawn.
    bool mInputBacklog = false;
    Uint32 mLastFrameAt = 0;
    /// @}

    /// @name Frame requests
    /// @{

    /// Frame requests of the whole process: a frame is wanted in this pass and in the next,
    /// and one is due at sFrameDueAt (engine clock, ms).
    static inline bool sFrameRequested = true;
    static inline bool sFrameRequestedNext = true;
    static inline bool sFrameDue = false;
    static inline Uint32 sFrameDueAt = 0;
    /// @}
    /// @name Drawing on demand
    /// @{

    /// While frames are drawn on demand: a window began to draw, and a frame was asked for
    /// after that, which this frame may not show.
    static inline bool sDrawing = false;
    static inline bool sRenderBegun = false;
    static inline bool sLateRequest = false;
    /// @}

protected:
    // The loop in pieces, so that a derived engine can drive single passes.
    /// Prepares the loop: drops SDL's first event, applies the start window size and sets
    /// GuiGlobalStartTime.
    void beginRun();
    /// One pass: at most one event, the runner, the frames (only those wanted when frames come
    /// on demand), then the wait that paces the loop.
    void runPass();
    /// The pass without its wait, for a caller that drives the loop under its own clock.
    void runPassUnpaced();
    /// Follows window size changes, then calls onFrame for every open window when a frame is
    /// wanted.
    void drawFrames();
    /// Closes every window another program destroyed as the window manager would: it is
    /// never drawn again.
    void noticeLostWindows();
    /// Waits after a pass that began at passStart: for the next event or requested frame
    /// when nothing is to do, else for the rest of the frame period.
    void paceLoop(Uint32 passStart);
    /// True once, when the clock reached the time of a requested frame.
    static bool timerFellDue(Uint32 now);
    /// Handles one event taken by pollEvent: window closes and size changes, the active
    /// window, the fullscreen key, then onEvent for its window, then the windows to destroy.
    void handlePolledEvent(SDL_Event& event);
    /// Keeps mEngineFocus, so that every program's text fields show their caret while one of
    /// its windows has the keyboard focus.
    void trackEngineFocus(const SDL_Event& event);

private:
    bool takeWindowSystemEvent(SDL_Event& event);
    Uint32 paceClock() const;
    AppWindow* finishDialog(AppWindow* aw, GuiWindow* root, const std::string& title, int w, int h);
    void forgetEditorsOf(AppWindow* aw);
    bool refuseOption(const std::string& message);

    std::string mOptionError;
    Uint64 mPressCount = 0;
};

// Globals shared by the whole toolkit.
/// The application's main window; null before it is made and after it is destroyed.
extern AppWindow* MainAppWindow;
/// Every open window, in the order made: the one registry of windows, which the engine
/// owns.
extern std::vector<AppWindow*>& GuiGlobalWindowList;
/// The engine clock (ms) when the loop started.
extern Uint32 GuiGlobalStartTime;
/// Asks for per-monitor DPI awareness on Windows (off by default); before the engine is made.
void GuiSetWindowsDpiAware(bool on);
/// True when DPI awareness was asked for.
bool GuiWindowsDpiAware();
/// Sets SDL's Windows DPI hint as asked for; the engine calls it on start.
void GuiApplyWindowsDpiHint();
/// The open window with that SDL window id; null for none.
AppWindow* GuiFindWindowById(Uint32 id);
/// Puts into x, y the position that centres a w x h rectangle over parent, moved inside
/// bounds when that is not empty (its top left edge wins for one larger than bounds).
void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y);

template <class T, class... Extra>
AppWindow* GuiEngine::createAppDialogAs(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                        Extra&&... extra) {
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, SDL_WINDOW_SHOWN);
    T* root = new T(aw, -1, 0, 0, w, h, SDL_Color{200, 200, 200, 255}, std::forward<Extra>(extra)...);
    return finishDialog(aw, root, title, w, h);
}
