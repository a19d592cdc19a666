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
#include <unordered_map>
#include <vector>

#include "core/GuiCaretManager.h"
#include "core/GuiEvent.h"
#include "engine/AppWindow.h"
#include "engine/IDemoRunner.h"
#include "engine/IInputRecorder.h"

class GuiHeadlessFocus;
class GuiWindow;
class IEditable;

// The application object: brings up SDL, SDL_image, SDL_ttf and FreeType, owns every
// AppWindow, runs the one event and frame loop and tears everything down. An application
// derives from it and implements onFrame and onEvent.
class GuiEngine {
public:
    struct Error {
        int mErrCode = 0;
        std::string mMessage;
    };

    GuiEngine();
    virtual ~GuiEngine();
    GuiEngine(const GuiEngine&) = delete;
    GuiEngine& operator=(const GuiEngine&) = delete;

    virtual void onFrame(AppWindow* aw) = 0;
    virtual void onEvent(AppWindow* aw, GuiEvent& ge) = 0;
    virtual void run();

    void shutdown() { mQuitRequest = true; }
    void injectEvent(const SDL_Event& event) { m_injected.push_back(event); }
    bool pollEvent(SDL_Event& event);
    // True while events the program caused are still to be handled: injected events, or
    // what the window system answered to the program's requests so far (this waits for its
    // answers first). A screenplay's next step starts only when this is false.
    bool eventsPending();
    void setDemoRunner(IDemoRunner* runner) { mDemoRunner = runner; }
    IDemoRunner* demoRunner() const { return mDemoRunner; }
    // Sees every event the program handles and each pass; not meant to be used together
    // with a screenplay, whose injected events it would take for the user's.
    void setInputRecorder(IInputRecorder* recorder) { mInputRecorder = recorder; }

    // Frames on demand: one request keeps a frame wanted for this pass and the next. With
    // them switched on, the loop draws only when a frame is wanted (one frame drawn after the
    // request is enough) and otherwise sleeps until the next event or the time a frame was
    // asked for with requestFrameAt (the earliest of those asked since the last frame).
    static void requestFrame();
    static void requestFrameAt(Uint32 due);
    static void finishFrame();
    bool frameNeeded() const;
    // Called by a root window when it begins to draw: with frames on demand, a request made
    // before that is shown by this frame, one made later by the next.
    static void windowRenderBegins();
    // How long the loop may wait for an event after this pass, in milliseconds: 0 not at all
    // (it paces itself to the frame rate), -1 until the next event.
    int idleWaitMs(Uint32 now) const;

    void setTargetFPS(int fps) { mTargetFPS = fps; }
    // Virtual time (GuiVirtualClock): every clock of the program advances by exactly 1/60 s
    // per pass of the loop, and while a screenplay runs the loop neither sleeps nor paces.
    void setVirtualTime(bool on);
    bool virtualTime() const { return mVirtualTime; }
    void setFramesOnDemand(bool on) { mFramesOnDemand = on; }
    bool framesOnDemand() const { return mFramesOnDemand; }
    // Windows whose renderer keeps their picture between frames draw again only what
    // changed: children that promise to change only through invalidate() (every control
    // with a render cache, and those that say so) are left alone until they call it. For
    // programs whose controls keep that promise; off by default, when every child is drawn
    // every frame as far as the render cache allows.
    void setDrawOnlyChanges(bool on) { mDrawOnlyChanges = on; }
    bool drawOnlyChanges() const { return mDrawOnlyChanges; }
    void setFullscreenKey(SDL_Keycode key) { mFullscreenKey = key; }
    // Mouse button presses any window of the program received so far: a control that counts
    // clicks in a row (a double click) sees from it whether a press elsewhere came between.
    void notePress() { ++mPressCount; }
    Uint64 pressCount() const { return mPressCount; }
    GuiCaretManager& getCaretManager() { return mCaretManager; }

    // The engine's share of the command line; a refused option is logged and its message
    // kept for optionError().
    bool takeCommandLineOptions(int& argc, char** argv);
    const std::string& optionError() const { return mOptionError; }
    static bool parseWindowSize(const std::string& text, int& w, int& h, bool& fullscreen);
    void setStartWindowSize(int w, int h) {
        mStartW = w;
        mStartH = h;
    }
    void setStartFullscreen(bool on) { mStartFullscreen = on; }
    void applyStartWindowSize();

    void toggleFullscreen();
    bool handleFullscreenKey(const SDL_Event& event);

    // Windows. Creation throws std::runtime_error with SDL's message when the SDL window or
    // its renderer cannot be made, and when there is no display (GuiDisplayMissing).
    AppWindow* createAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color color);
    AppWindow* createAppDialog(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                               Uint32 flags, SDL_Color color);
    template <class T, class... Extra>
    AppWindow* createAppDialogAs(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                 Extra&&... extra);
    AppWindow* createBareAppWindow(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                   Uint32 flags);
    bool finishAppWindow(AppWindow* aw, const std::string& title, int w, int h);
    void resolveDialogPosition(int& x, int& y, int w, int h) const;
    void attachDialog(AppWindow* aw) const;
    void resizeAppWindow(AppWindow* aw, int w, int h);
    bool destroyWindow(Uint32 id);
    // With it, the first window made becomes MainAppWindow (an application's main window).
    void setFirstWindowIsMain(bool on) { mFirstWindowIsMain = on; }
    // Destroys every window now, with all its controls. An application whose control callbacks
    // reach its own members calls it in its destructor, so that no control outlives them.
    void destroyAllWindows();
    void requestDestroy(Uint32 id) { m_toDestroy.push_back(id); }
    void processDestroyRequests();
    AppWindow* byId(Uint32 id) const;
    void setActive(Uint32 id) { m_activeId = id; }
    AppWindow* active() const { return byId(m_activeId); }
    AppWindow* activeAppWindow() const { return active(); }

    void openModal(GuiWindow* root);
    void closeModal(GuiWindow* root, int result);
    bool hasModal() const { return m_modal != nullptr; }

    bool mQuitRequest = false;
    bool mQuit = false;
    bool mEngineFocus = false;  // one of the program's windows has the keyboard focus
    Uint32 m_activeId = 0;
    IEditable* m_prevEditable = nullptr;
    std::unordered_map<Uint32, AppWindow*> m_byId;
    std::vector<Uint32> m_toDestroy;
    std::deque<SDL_Event> m_injected;
    IDemoRunner* mDemoRunner = nullptr;
    IInputRecorder* mInputRecorder = nullptr;
    GuiWindow* m_modal = nullptr;
    GuiCaretManager mCaretManager;
    int mTargetFPS = 60;
    bool mFramesOnDemand = false;
    bool mFirstWindowIsMain = false;
    bool mDrawOnlyChanges = false;
    int mStartW = 0;
    int mStartH = 0;
    bool mStartFullscreen = false;
    bool mStartSizeApplied = false;
    SDL_Keycode mFullscreenKey = SDLK_F11;
    std::unique_ptr<GuiHeadlessFocus> mHeadlessFocus;
    bool mVirtualTime = false;

    static inline bool sFrameRequested = true;
    static inline bool sFrameRequestedNext = true;
    static inline bool sFrameDue = false;
    static inline Uint32 sFrameDueAt = 0;
    // While frames are drawn on demand: a window began to draw, and a frame was asked for
    // after that, which this frame may not show.
    static inline bool sDrawing = false;
    static inline bool sRenderBegun = false;
    static inline bool sLateRequest = false;

protected:
    // The loop in pieces, so that tests can drive single passes.
    void beginRun();
    // One pass: at most one event, the runner, the frames (only those wanted when frames come
    // on demand), then the wait that paces the loop.
    void runPass();
    // The pass without its wait, for tests that drive the loop under a hand-driven clock.
    void runPassUnpaced();
    void drawFrames();
    void noticeLostWindows();
    void paceLoop(Uint32 passStart);
    // True once, when the clock reached the time of a requested frame.
    static bool timerFellDue(Uint32 now);
    void handlePolledEvent(SDL_Event& event);
    // Keeps mEngineFocus, so that every program's text fields show their caret while one of
    // its windows has the keyboard focus.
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
extern AppWindow* MainAppWindow;
extern std::vector<AppWindow*>& GuiGlobalWindowList;
extern Uint32 GuiGlobalStartTime;
extern TTF_Font* GuiDefaultFont;
extern FT_Face GuiDefaultFace;
extern const unsigned char* GuiDefaultFontMemory;
extern std::size_t GuiDefaultFontMemorySize;

void GuiSetDefaultFontMemory(const unsigned char* data, std::size_t size);
TTF_Font* GuiOpenFontAtSize(int pixelSize);
void GuiSetWindowsDpiAware(bool on);
bool GuiWindowsDpiAware();
void GuiApplyWindowsDpiHint();
AppWindow* GuiFindWindowById(Uint32 id);
void GuiCenterOver(const SDL_Rect& parent, const SDL_Rect& bounds, int w, int h, int& x, int& y);

template <class T, class... Extra>
AppWindow* GuiEngine::createAppDialogAs(GuiEngine* ge, const std::string& title, int x, int y, int w, int h,
                                        Extra&&... extra) {
    resolveDialogPosition(x, y, w, h);
    AppWindow* aw = createBareAppWindow(ge, title, x, y, w, h, SDL_WINDOW_SHOWN);
    T* root = new T(aw, -1, 0, 0, w, h, SDL_Color{200, 200, 200, 255}, std::forward<Extra>(extra)...);
    return finishDialog(aw, root, title, w, h);
}
