#include "engine/GuiEngine.h"

#include <algorithm>

#include "engine/GuiClock.h"
#include "engine/GuiVirtualClock.h"
#include "engine/GuiWindow.h"
#include "engine/GuiWindowSystem.h"
#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

// The main loop: one pass takes an event or a frame, paces the frames and waits when
// nothing is due; the window system's reports on windows are handled here.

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
    if (mQuit) {
        return;  // the last pass: nothing follows that it could pace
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
