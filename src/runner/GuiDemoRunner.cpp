// Playing a screenplay: the run's states, one step after the other, synthesised input,
// observed commands and value texts.

#include "runner/GuiDemoRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/GuiObject.h"
#include "engine/AppWindow.h"
#include "engine/GuiEngine.h"
#include "engine/GuiVideoDriver.h"
#include "engine/GuiWindow.h"
#include "runner/ScreenplaySyntax.h"
#include "zentak/zkDebug.h"

using namespace screenplay;

namespace {

using C = GuiDemoRunner::Command;

// Hold time of a Click step; it is divided by mSpeed when the click starts.
constexpr double CLICK_HOLD = 0.12;          // seconds a click holds its button
constexpr double DEFAULT_MOUSE_SPEED = 500;  // pixels per second
// A glide with no time argument takes its length divided by the mouse speed, kept in these bounds:
// 100 pixels at 500 pixels per second gives 0.2, raised to 0.5 s; 1500 pixels gives 3, cut to 2 s.
constexpr double MIN_MOVE_TIME = 0.5;        // bounds of a glide timed by the speed
constexpr double MAX_MOVE_TIME = 2.0;
// A frame that comes 200 ms after the previous one adds only 50 ms to the step's elapsed time.
constexpr Uint32 MAX_FRAME_STEP_MS = 50;  // a stalled frame must not make a glide jump
// How far beyond each edge of the current window a glide may take the pointer: enough to
// reach any other window on the desktop, small enough that every sum stays exact.
constexpr double POINTER_REACH = 16384;

// The value of a run-record variable, a relative path taken from startDirectory.
std::string recordPath(const char* name, const std::string& startDirectory) {
    const char* value = SDL_getenv(name);
    // An unset or empty variable gives an empty path, which leaves the feature it names switched
    // off.
    if (!value || !*value) {
        return {};
    }
    std::filesystem::path path(value);
    if (path.is_relative()) {
        std::error_code ec;
        const std::filesystem::path base = startDirectory.empty() ? std::filesystem::current_path(ec)
                                                                  : std::filesystem::path(startDirectory);
        // When the current directory cannot be found, the relative path is kept unchanged.
        if (!ec) {
            path = base / path;
        }
    }
    return path.string();
}

// The input steps: without a window to send them to they fail instead of vanishing.
bool sendsInput(C command) {
    // Wait, Scene, Window and the other commands missing here work without a window.
    switch (command) {
        case C::Move:
        case C::MoveTo:
        case C::Click:
        case C::MouseDown:
        case C::MouseUp:
        case C::Wheel:
        case C::Key:
        case C::Type:
        case C::Compose:
            return true;
        default:
            return false;
    }
}

double smoothstep(double p) {
    // Eases a glide in and out: 0 stays 0, 0.5 stays 0.5, 1 stays 1, and 0.25 becomes 0.15625.
    return p * p * (3 - 2 * p);
}

// The name under which a command's source is known to screenplays (a menu's: the item's).
std::string commandSourceName(const GuiCommandPayload& cmd) {
    // A command with no source is recorded with an empty name.
    return cmd.source ? cmd.source->commandSourceName(cmd.source_id) : std::string();
}

}  // namespace

GuiDemoRunner::GuiDemoRunner(GuiEngine* engine, const std::string& startDirectory)
    : mEngine(engine), mMouseSpeed(DEFAULT_MOUSE_SPEED) {
    // Tracing is switched on by the variable merely being set, whatever its value.
    mTrace = SDL_getenv("GUI_DEMO_TRACE") != nullptr;
    mScenesPath = recordPath("GUI_DEMO_SCENES", startDirectory);
    mStartGate = recordPath("GUI_DEMO_START_GATE", startDirectory);
    mWindowIdPath = recordPath("GUI_DEMO_WINDOW_ID_FILE", startDirectory);
}

GuiDemoRunner::~GuiDemoRunner() {
    // The engine releases the font while SDL_ttf is up; closing it later would be too late.
    if (TTF_WasInit()) {
        releaseFonts();
    }
}

// ---------------------------------------------------------------------------------------
// The run

void GuiDemoRunner::update(Uint32 now) {
    if (mState == State::Idle) {
        // Each stage waits in turn: the window id is written first, then the run waits while the
        // gate file exists, then until no events are pending.
        if (!mWindowIdPath.empty() && !mWindowIdWritten) {
            writeWindowId();
        }
        if (!mStartGate.empty()) {
            // A file that can be opened for reading holds the run; it starts once the file is gone
            // or unreadable.
            if (FILE* gate = fopen(mStartGate.c_str(), "r")) {
                fclose(gate);
                return;
            }
        }
        // The run begins once the program has handled what the window system said about its
        // windows, as every later step does, so that its first step acts in its first frame
        // and the scene list starts at 0 however late those answers come.
        if (mEngine->eventsPending()) {
            return;
        }
        // beginRun switches to Running, so the code below already plays the first frame of the run
        // in this same call.
        beginRun(now);
    }
    if (mState != State::Running) {
        return;
    }
    followWindow();
    ++mFrames;
    // Runner time is summed in whole milliseconds, so that sixty passes of virtual time are
    // exactly one second of it.
    const Uint32 dtMs = std::min(now - mLastTicks, MAX_FRAME_STEP_MS);
    mLastTicks = now;
    // The pulse set by each press fades in seconds and stops at 0.
    mClickPulse = std::max(0.0, mClickPulse - dtMs / 1000.0);
    // Time counts only while a step is under way; startStep resets it to 0.
    if (mStarted) {
        mElapsedMs += dtMs;
    }
    playSteps();
}

void GuiDemoRunner::beginRun(Uint32 now) {
    mState = State::Running;
    mLastTicks = mStartTicks = now;
    if (!mScenesPath.empty()) {
        openSceneList();
    }
    // Without any window, mWindowId and the pointer keep their values and input steps fail for
    // want of a window.
    AppWindow* aw = MainAppWindow ? MainAppWindow : mEngine->activeAppWindow();
    if (aw) {
        mWindowId = aw->id;
        int x = 0, y = 0, w = 0, h = 0;
        SDL_GetWindowPosition(aw->window, &x, &y);
        SDL_GetWindowSize(aw->window, &w, &h);
        // A window at (100, 50) sized 800 by 600 puts the pointer at (500, 350) on the screen.
        mCursorX = x + w / 2;
        mCursorY = y + h / 2;
    }
    // The real cursor stays hidden during the run; stop shows it again.
    SDL_ShowCursor(SDL_DISABLE);
}

void GuiDemoRunner::playSteps() {
    // Steps that finish at once run one after another in the same frame; the loop leaves when a
    // step needs more time or the state changes.
    while (mState == State::Running) {
        // The program must have handled what the previous steps injected and what the
        // window system answered to it, or a late answer (a focus loss) could undo this step.
        if (!mStarted && mEngine->eventsPending()) {
            return;
        }
        if (mIndex >= mSteps.size()) {
            stop(State::Finished);
            // Headless nobody could close the window: the end of the steps ends the run.
            if (GuiHeadless()) {
                mEngine->mQuitRequest = true;
            }
            return;
        }
        const Step& step = mSteps[mIndex];
        // After startStep the loop runs again: a step that advanced leads to the next one, a step
        // that failed ends the loop, and any other step is continued at once with 0 elapsed, so
        // steps with no duration finish in this frame.
        if (!mStarted) {
            mStarted = true;
            mElapsedMs = 0;
            startStep(step);
            continue;
        }
        // A Wait of 2 seconds after 500 ms gives progress 0.25; a duration of 0 or less completes
        // the step at once.
        const double progress = mDuration <= 0 ? 1.0 : std::min(mElapsedMs / 1000.0 / mDuration, 1.0);
        if (!continueStep(step, progress)) {
            return;
        }
        advance();
    }
}

void GuiDemoRunner::advance() {
    ++mIndex;
    mStarted = false;
}

void GuiDemoRunner::startStep(const Step& step) {
    if (mTrace) {
        trace(step);
    }
    // Steps that set no duration complete in the same pass.
    mDuration = 0;
    if (sendsInput(step.command) && !window()) {
        fail("kein Fenster ausgewählt");
        return;
    }
    const auto& args = step.args;
    switch (step.command) {
        case C::Scene:
            if (zkDebugOn(ZK_LEVEL_INFO)) {
                SDL_Log("Demo-Szene: %s", args[0].c_str());
            }
            // Without a scene file the title and its start tick are kept instead of being written
            // out.
            if (mScenesPath.empty()) {
                mSceneTitle = args[0];
                mSceneTicks = mLastTicks;
            } else {
                logScene(args[0]);
            }
            advance();
            break;
        case C::Wait:
            // Wait 3 at speed 2 lasts 1.5 seconds.
            mDuration = number(args[0]) / mSpeed;
            break;
        case C::Window:
            if (AppWindow* aw = findWindow(args[0])) {
                mWindowId = aw->id;
                // The new window has not been followed yet, so followWindow only records its
                // position and the pointer does not jump.
                followWindow();
                advance();
            } else {
                fail("Fenster \"" + args[0] + "\" nicht gefunden");
            }
            break;
        case C::Move:
        case C::MoveTo:
            startGlide(step);
            break;
        case C::MouseSpeed:
            // Affects only later glides given no time argument.
            mMouseSpeed = number(args[0]);
            advance();
            break;
        case C::Click:
            startClick(step, true);
            break;
        case C::MouseDown:
            startClick(step, false);
            break;
        case C::MouseUp: {
            Uint8 button = SDL_BUTTON_LEFT;
            parseButton(args, button);
            pushButton(button, false);
            advance();
            break;
        }
        case C::Wheel: {
            int steps = 0;
            parseInt(args[0], steps);
            injectWheel(steps);
            break;
        }
        case C::Key:
            // Cleared before each input, so WaitCommand sees only commands that follow this input.
            mSeenCommands.clear();
            pushKey(args[0]);
            advance();
            break;
        case C::Type:
            injectText(args[0]);
            break;
        case C::Compose:
            injectComposition(args[0]);
            break;
        case C::WaitExit:
            // This timeout and those of the waits below are not divided by mSpeed, unlike Wait.
            mDuration = args.empty() ? kDefaultExitWait : number(args[0]);
            break;
        case C::WaitWindow:
        case C::WaitWindowClosed:
        case C::WaitCommand:
        case C::WaitValue:
            // The timeout is always the last argument.
            mDuration = number(args.back());
            break;
        case C::Set:
        case C::Expect:
            startValueStep(step);
            break;
        case C::Finish:
            stop(State::Finished);
            mEngine->mQuitRequest = true;
            break;
        case C::Screenshot:
            startScreenshot(step);
            break;
    }
}

bool GuiDemoRunner::continueStep(const Step& step, double progress) {
    switch (step.command) {
        case C::Wait:
            return progress >= 1;
        case C::Move:
        case C::MoveTo: {
            // Progress 1 lands exactly on the end of the path.
            const GuiGlidePath::Point p = mGlide.at(progress >= 1 ? 1 : smoothstep(progress));
            setCursor(p.x, p.y);
            return progress >= 1;
        }
        case C::Click: {
            // The button is released only once the hold time has passed.
            if (progress < 1) {
                return false;
            }
            Uint8 button = SDL_BUTTON_LEFT;
            parseButton(step.args, button);
            // The release reports the same click count as its press.
            pushButton(button, false, mClickSeries.clicks);
            return true;
        }
        case C::WaitWindow:
            return waitWindow(step, progress, true);
        case C::WaitWindowClosed:
            return waitWindow(step, progress, false);
        case C::WaitCommand:
            return waitCommand(step, progress);
        case C::WaitValue:
            return waitValue(step, progress);
        case C::Screenshot:
            return continueScreenshot(step, progress);
        case C::WaitExit:
            // WaitExit never ends on its own; programEnds finishes the run, and running out of
            // time fails it.
            if (progress >= 1) {
                fail("Zeitüberschreitung: Programm nach " + formatSeconds(mDuration) + " s nicht beendet");
            }
            return false;
        // The other steps have nothing to continue and are done.
        default:
            return true;
    }
}

void GuiDemoRunner::programEnds() {
    if (mState != State::Running || mIndex >= mSteps.size()) {
        return;
    }
    // The program may end at a WaitExit, or during an input step followed by a WaitExit, such as a
    // click that quits the program; any other end leaves the run's state unchanged here.
    const bool atWaitExit = mSteps[mIndex].command == C::WaitExit;
    const bool beforeWaitExit = mIndex + 1 < mSteps.size() && mSteps[mIndex + 1].command == C::WaitExit &&
                                sendsInput(mSteps[mIndex].command);
    if (atWaitExit || beforeWaitExit) {
        // The index moves to the WaitExit, so the line logged is the WaitExit's.
        mIndex = atWaitExit ? mIndex : mIndex + 1;
        if (zkDebugOn(ZK_LEVEL_INFO)) {
            SDL_Log("Demo: Programm endet wie erwartet (Zeile %d)", mSteps[mIndex].line);
        }
        stop(State::Finished);
    }
}

void GuiDemoRunner::fail(const std::string& reason) {
    const int line = mIndex < mSteps.size() ? mSteps[mIndex].line : 0;
    mError = "Zeile " + std::to_string(line) + ": " + reason;
    SDL_Log("Demo-Fehler in %s", mError.c_str());
    stop(State::Failed);
    // A failed run also ends the program.
    mEngine->mQuitRequest = true;
}

void GuiDemoRunner::stop(State state) {
    // Releases every button still held, from left to right, so the program does not keep a button
    // pressed after the run ends.
    for (Uint8 button = SDL_BUTTON_LEFT; button <= SDL_BUTTON_RIGHT; ++button) {
        if (mButtons & SDL_BUTTON(button)) {
            pushButton(button, false);
        }
    }
    mState = state;
    mShotWindow = 0;
    mSceneTitle.clear();
    releaseFonts();
    SDL_ShowCursor(SDL_ENABLE);
}

// ---------------------------------------------------------------------------------------
// Steps

void GuiDemoRunner::startGlide(const Step& step) {
    AppWindow* aw = window();
    // The window's latest position is taken into account before the path is planned from the
    // pointer.
    followWindow();
    double targetX = 0;
    double targetY = 0;
    if (!glideTarget(step, aw, targetX, targetY)) {
        return;
    }
    int wx = 0;
    int wy = 0;
    int ww = 0;
    int wh = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    SDL_GetWindowSize(aw->window, &ww, &wh);
    // A window 800 pixels wide turns a target x of 20000 into 800 + 16384 = 17184.
    mGlide = glidePath(aw, std::clamp(targetX, -POINTER_REACH, ww + POINTER_REACH),
                       std::clamp(targetY, -POINTER_REACH, wh + POINTER_REACH));
    // The path is planned in window coordinates and moved onto the screen, where the pointer
    // lives.
    mGlide.shift(wx, wy);
    // Move x y [seconds] has its time third, MoveTo target [seconds] second.
    const size_t timeArg = step.command == C::Move ? 2 : 1;
    double seconds = 0;
    if (step.args.size() > timeArg) {
        seconds = number(step.args[timeArg]);
    } else {
        seconds = std::clamp(mGlide.length() / mMouseSpeed, MIN_MOVE_TIME, MAX_MOVE_TIME);
    }
    // Explicit and derived times alike are divided by mSpeed.
    mDuration = seconds / mSpeed;
}

// The glide's end in window coordinates: the given point, or the click point of a control
// or part that must be visible and not covered.
bool GuiDemoRunner::glideTarget(const Step& step, AppWindow* aw, double& x, double& y) {
    if (step.command == C::Move) {
        int px = 0;
        int py = 0;
        // An argument that does not parse leaves 0.
        parseInt(step.args[0], px);
        parseInt(step.args[1], py);
        x = px;
        y = py;
        return true;
    }
    const std::string& target = step.args[0];
    GuiWindow* root = aw->main_window;
    GuiObject* control = root->findByName(target);
    SDL_Rect rect{};
    if (control) {
        rect = control->rect();
    } else if (!root->findPart(target, control, rect)) {
        fail("Control \"" + target + "\" nicht gefunden");
        return false;
    }
    GuiLocation loc;
    // locate decides the click point; when it fails, whatIsHit adds what is found there.
    if (!root->locate(control, rect, loc)) {
        fail("Control \"" + target + "\" nicht erreichbar" + whatIsHit(aw, rect));
        return false;
    }
    x = loc.click.x;
    y = loc.click.y;
    return true;
}

// From the pointer to a target in window coordinates. A target in an open popup (a menu)
// is reached through that popup, so that the way there opens, switches and closes nothing.
GuiGlidePath GuiDemoRunner::glidePath(AppWindow* aw, double targetX, double targetY) const {
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    const GuiGlidePath::Point start{mCursorX - wx, mCursorY - wy};
    const GuiGlidePath::Point target{targetX, targetY};
    GuiWindow* root = aw->main_window;
    // The popup is looked up at the target rounded to whole pixels.
    const GuiObject* popup =
        root->topmostPopupAt(static_cast<int>(std::lround(targetX)), static_cast<int>(std::lround(targetY)));
    if (!popup) {
        return GuiGlidePath(start, target);
    }
    // Only the part of the popup inside the window can be crossed.
    const SDL_Rect whole = popup->rect();
    const SDL_Rect windowRect{0, 0, root->mWidth, root->mHeight};
    SDL_Rect visible{};
    // A popup wholly outside the window is not crossed; the path then goes straight.
    if (!SDL_IntersectRect(&whole, &windowRect, &visible)) {
        return GuiGlidePath(start, target);
    }
    return GuiGlidePath::intoPopup(start, target, visible);
}

void GuiDemoRunner::startClick(const Step& step, bool hold) {
    int x = 0;
    int y = 0;
    // The control under the pointer is checked before the press, so a click on a disabled control
    // fails the run and sends nothing.
    GuiObject* disabled = toWindow(x, y) ? disabledObjectAt(window(), x, y) : nullptr;
    if (disabled) {
        // The message names the control, or its class when it has no name.
        fail("Control \"" + (disabled->mName.empty() ? std::string(disabled->className()) : disabled->mName) +
             "\" ist deaktiviert");
        return;
    }
    Uint8 button = SDL_BUTTON_LEFT;
    parseButton(step.args, button);
    mSeenCommands.clear();
    // A MouseDown reports 1 click and leaves the button held until a MouseUp or stop.
    pushButton(button, true, hold ? countClick(button) : 1);
    if (hold) {
        mDuration = CLICK_HOLD / mSpeed;
    } else {
        advance();
    }
}

void GuiDemoRunner::startValueStep(const Step& step) {
    const std::string& ref = step.args[0];
    const std::string& wanted = step.args[1];
    std::string actual;
    // Set also reads the value first, so a control without a readable value fails before anything
    // is set.
    if (!valueOf(ref, actual)) {
        return;
    }
    if (step.command == C::Expect) {
        if (actual != wanted) {
            fail("\"" + ref + "\" hat \"" + actual + "\" statt \"" + wanted + "\"");
            return;
        }
        advance();
        return;
    }
    std::string part;
    GuiObject* control = valueTarget(ref, part);
    if (!control) {
        return;
    }
    mSeenCommands.clear();
    // For a dotted reference, setValueTextOf gets the part after the first dot.
    const bool accepted =
        part.empty() ? control->setValueText(wanted) : control->setValueTextOf(part, wanted);
    if (!accepted) {
        fail("ungültiger Wert \"" + wanted + "\" für Control \"" + ref + "\"");
        return;
    }
    advance();
}

bool GuiDemoRunner::waitWindow(const Step& step, double progress, bool open) {
    const std::string& title = step.args[0];
    // Done as soon as a window with exactly that title is present, or absent when waiting for it
    // to close.
    if ((findWindow(title) != nullptr) == open) {
        return true;
    }
    if (progress >= 1) {
        fail(std::string("Zeitüberschreitung bei ") + (open ? "Öffnen" : "Schließen") + " von Fenster \"" +
             title + "\"");
    }
    return false;
}

bool GuiDemoRunner::waitCommand(const Step& step, double progress) {
    int cmd = 0;
    parseGuiCommand(step.args[0], cmd);
    // Three arguments mean command, source name and timeout; two mean command and timeout.
    const bool withSource = step.args.size() == 3;
    for (const Seen& seen : mSeenCommands) {
        if (seen.cmd == cmd && (!withSource || seen.source == step.args[1])) {
            return true;
        }
    }
    if (progress >= 1) {
        fail("Zeitüberschreitung beim Warten auf Kommando " + step.args[0]);
    }
    return false;
}

bool GuiDemoRunner::waitValue(const Step& step, double progress) {
    const std::string& ref = step.args[0];
    const std::string& wanted = step.args[1];
    std::string actual;
    if (!valueOf(ref, actual)) {
        // valueOf has already failed the run, so the loop ends.
        return false;
    }
    if (actual == wanted) {
        return true;
    }
    if (progress >= 1) {
        fail("Zeitüberschreitung: \"" + ref + "\" hat \"" + actual + "\" statt \"" + wanted + "\"");
    }
    return false;
}

// ---------------------------------------------------------------------------------------
// Real input and observed commands

bool GuiDemoRunner::acceptRealEvent(const SDL_Event& event) {
    // Only a running demo filters real input.
    if (mState != State::Running) {
        return true;
    }
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_MOUSEBUTTONDOWN:
            // The user takes over; the key or click still reaches the program.
            SDL_Log("Demo durch Benutzereingabe unterbrochen");
            stop(State::Interrupted);
            return true;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
            // Real pointer motion, releases and wheel turns are dropped, so they do not disturb
            // the synthesised pointer.
            return false;
        default:
            return true;
    }
}

void GuiDemoRunner::observeCommand(const GuiEvent& event) {
    if (mState != State::Running) {
        return;
    }
    // Each command is kept with its id and the screenplay name of its source.
    mSeenCommands.push_back(Seen{event.cmd.cmd_id, commandSourceName(event.cmd)});
}

// ---------------------------------------------------------------------------------------
// Windows, pointer and synthesised events

AppWindow* GuiDemoRunner::window() const {
    // Looked up by id every time, so a closed window gives null.
    return mEngine->byId(mWindowId);
}

AppWindow* GuiDemoRunner::findWindow(const std::string& title) const {
    // The first window whose title matches exactly.
    for (AppWindow* aw : GuiGlobalWindowList) {
        if (aw->title == title) {
            return aw;
        }
    }
    return nullptr;
}

bool GuiDemoRunner::toWindow(int& x, int& y) const {
    AppWindow* aw = window();
    if (!aw) {
        return false;
    }
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    // Rounded on the screen first, so a half pixel rounds the same way in every window.
    x = roundCoordinate(mCursorX) - wx;
    y = roundCoordinate(mCursorY) - wy;
    return true;
}

void GuiDemoRunner::followWindow() {
    AppWindow* aw = window();
    if (!aw) {
        mFollowedWindow = 0;
        return;
    }
    int wx = 0;
    int wy = 0;
    SDL_GetWindowPosition(aw->window, &wx, &wy);
    // The first time a window is followed, only its position is recorded. A move from (100, 50) to
    // (130, 50) moves the pointer and the rest of the glide 30 pixels right.
    if (aw->id == mFollowedWindow && (wx != mFollowedX || wy != mFollowedY)) {
        // A pointer resting on a control stays on it when the window moves.
        const double dx = wx - mFollowedX;
        const double dy = wy - mFollowedY;
        mCursorX += dx;
        mCursorY += dy;
        mGlide.shift(dx, dy);
    }
    mFollowedWindow = aw->id;
    mFollowedX = wx;
    mFollowedY = wy;
}

void GuiDemoRunner::setCursor(double x, double y) {
    int oldX = 0;
    int oldY = 0;
    const bool hadOld = toWindow(oldX, oldY);
    mCursorX = x;
    mCursorY = y;
    int newX = 0;
    int newY = 0;
    // An event is sent only with a window before and after the move and a change of whole pixel;
    // moves within one pixel send nothing.
    if (!hadOld || !toWindow(newX, newY) || (newX == oldX && newY == oldY)) {
        return;
    }
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = mWindowId;
    // The motion carries the held buttons, so the program sees a drag.
    e.motion.state = mButtons;
    e.motion.x = newX;
    e.motion.y = newY;
    e.motion.xrel = newX - oldX;
    e.motion.yrel = newY - oldY;
    mEngine->injectEvent(e);
}

// A click right after a click of the same button at the same point continues the series:
// its events report 2, 3, ... clicks, as SDL reports a quick double or triple click.
Uint8 GuiDemoRunner::countClick(Uint8 button) {
    int x = 0;
    int y = 0;
    toWindow(x, y);
    ClickSeries& s = mClickSeries;
    // The series continues only when the previous click was the step just before: Click, Click at
    // one point gives 1 and 2, while a Move between them breaks the series even when it ends at
    // the same point. The count stops at 255, the largest Uint8.
    const bool continues = s.lastStep != SIZE_MAX && s.lastStep + 1 == mIndex && s.button == button &&
                           s.window == mWindowId && s.x == x && s.y == y && s.clicks < 255;
    s.clicks = continues ? s.clicks + 1 : 1;
    s.lastStep = mIndex;
    s.button = button;
    s.window = mWindowId;
    s.x = x;
    s.y = y;
    return s.clicks;
}

void GuiDemoRunner::pushButton(Uint8 button, bool down, Uint8 clicks) {
    if (down) {
        // The button mask changes even without a window, so stop releases only the buttons that
        // are really held.
        mButtons |= SDL_BUTTON(button);
        mClickPulse = kClickPulse;
    } else {
        mButtons &= ~SDL_BUTTON(button);
    }
    int x = 0;
    int y = 0;
    if (!toWindow(x, y)) {
        return;
    }
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = mWindowId;
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = clicks;
    e.button.x = x;
    e.button.y = y;
    mEngine->injectEvent(e);
}

void GuiDemoRunner::injectWheel(int steps) {
    int x = 0;
    int y = 0;
    toWindow(x, y);
    mSeenCommands.clear();
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = mWindowId;
    e.wheel.x = 0;
    // Positive steps move the wheel away from the user in SDL's convention.
    e.wheel.y = steps;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    mEngine->injectEvent(e);
    advance();
}

void GuiDemoRunner::pushKey(const std::string& key) {
    SDL_Keycode sym = SDLK_UNKNOWN;
    Uint16 mod = KMOD_NONE;
    // A key that cannot be parsed is sent as SDLK_UNKNOWN.
    parseKey(key, sym, mod);
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = mWindowId;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    mEngine->injectEvent(e);
    // Press and release are sent at once with the same key; no text event goes with them, as
    // typing is the Type step's.
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    mEngine->injectEvent(e);
}

void GuiDemoRunner::injectText(const std::string& text) {
    mSeenCommands.clear();
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = mWindowId;
    // Cut to fit the event's fixed buffer, leaving room for the terminating zero.
    const size_t n = std::min(text.size(), sizeof e.text.text - 1);
    memcpy(e.text.text, text.data(), n);
    e.text.text[n] = '\0';
    mEngine->injectEvent(e);
    advance();
}

// What an input method sends while it composes: the text so far, its caret at the end.
void GuiDemoRunner::injectComposition(const std::string& text) {
    mSeenCommands.clear();
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = mWindowId;
    const size_t n = std::min(text.size(), sizeof e.edit.text - 1);
    memcpy(e.edit.text, text.data(), n);
    e.edit.text[n] = '\0';
    Sint32 codepoints = 0;
    for (size_t i = 0; i < n; ++i) {
        // Code points are counted by skipping UTF-8 continuation bytes: "é", two bytes, counts 1.
        codepoints += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 ? 1 : 0;
    }
    e.edit.start = codepoints;
    // The caret is put after the last code point, with nothing selected.
    e.edit.length = 0;
    mEngine->injectEvent(e);
    advance();
}

// ---------------------------------------------------------------------------------------
// Value texts

GuiObject* GuiDemoRunner::valueTarget(const std::string& ref, std::string& part) {
    AppWindow* aw = window();
    if (!aw) {
        fail("kein Fenster ausgewählt");
        return nullptr;
    }
    part.clear();
    GuiWindow* root = aw->main_window;
    // The whole reference is tried as a name first, so names with dots still work; otherwise
    // "list.3" finds the control "list" with part "3".
    GuiObject* control = root->findByName(ref);
    const size_t dot = ref.find('.');
    if (!control && dot != std::string::npos) {
        control = root->findByName(ref.substr(0, dot));
        if (control) {
            part = ref.substr(dot + 1);
        }
    }
    if (!control) {
        // A reference that finds nothing fails the run here, so callers only return.
        fail("Control \"" + ref + "\" nicht gefunden");
    }
    return control;
}

bool GuiDemoRunner::valueOf(const std::string& ref, std::string& value) {
    std::string part;
    GuiObject* control = valueTarget(ref, part);
    if (!control) {
        return false;
    }
    // A reference with a part is read through getValueTextOf, one without through getValueText.
    const bool has = part.empty() ? control->getValueText(value) : control->getValueTextOf(part, value);
    if (!has) {
        fail("Control \"" + ref + "\" hat keinen Wert");
    }
    return has;
}
