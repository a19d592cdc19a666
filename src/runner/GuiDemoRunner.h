#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/IDemoRunner.h"
#include "runner/GuiGlidePath.h"
#include "runner/GuiPictureDiff.h"

class GuiEngine;
class GuiObject;
class GuiWindow;
struct AppWindow;
struct GuiEvent;

/// Plays a screenplay inside the running program: reads the whole file before any window
/// exists, then, driven by the engine's loop, glides a painted pointer, injects input
/// events, watches commands, reads and writes value texts and ends as finished, failed or
/// interrupted by real input. The screenplay language is described in docs/screenplay.md.
class GuiDemoRunner : public IDemoRunner {
public:
    /// The screenplay commands, one per step.
    enum class Command : int {
        Scene,             ///< `scene TITLE`: shows a caption and starts a chapter.
        Wait,              ///< `wait SECONDS`: pauses (scaled by the speed).
        Window,            ///< `window TITLE`: later input and names go to that window.
        Move,              ///< `move X Y [SECONDS]`: glides the pointer to a window point.
        MoveTo,            ///< `move_to NAME [SECONDS]`: glides to a control or part.
        MouseSpeed,        ///< `mouse_speed PIXELS_PER_SECOND`: speed of later glides.
        Click,             ///< `click [BUTTON]`: presses and releases a mouse button.
        MouseDown,         ///< `mouse_down [BUTTON]`: presses a mouse button and holds it.
        MouseUp,           ///< `mouse_up [BUTTON]`: releases a mouse button.
        Wheel,             ///< `wheel STEPS`: turns the wheel, positive away from the user.
        Key,               ///< `key [MODIFIERS+]NAME`: presses and releases a key.
        Type,              ///< `type TEXT`: types text into the focused control.
        WaitWindow,        ///< `wait_window TITLE SECONDS`: waits for a window to open.
        WaitWindowClosed,  ///< `wait_window_closed TITLE SECONDS`: waits for it to close.
        WaitCommand,       ///< `wait_command COMMAND SECONDS`: waits for a control's report.
        Set,               ///< `set NAME VALUE`: writes a value text as the user would.
        Expect,            ///< `expect NAME VALUE`: checks a value text now.
        WaitValue,         ///< `wait_value NAME VALUE SECONDS`: waits for a value text.
        Finish,            ///< `finish`: ends the run as passed and quits the program.
        Screenshot,        ///< `screenshot NAME`: keeps and compares the window's picture.
        Compose,           ///< `compose TEXT`: shows text an input method is composing.
        WaitExit,          ///< `wait_exit [SECONDS]`: expects the program to end by itself.
    };
    /// Where a run stands.
    enum class State : int {
        Idle,        ///< Not started yet.
        Running,     ///< Playing its steps.
        Finished,    ///< Ended as passed.
        Failed,      ///< Ended by a failing step; the log says why.
        Interrupted  ///< Ended by a real key press or click: the user took over.
    };

    /// One command line of the screenplay; arguments stay text and are converted when the
    /// step runs. line counts every line of the file, blank and comment lines included.
    struct Step {
        Command command = Command::Scene;  ///< What the step does.
        std::vector<std::string> args;     ///< Its arguments, as written (quotes removed).
        int line = 0;                      ///< Its line in the file, from 1.
    };
    /// One observed command event, its source known by name.
    struct Seen {
        int cmd = 0;         ///< The command, one of the GUI_CMD_ values.
        std::string source;  ///< The name of the control (or item) that sent it.
    };

    /// Makes a runner for engine (it does not attach itself; see GuiEngine::setDemoRunner).
    /// Relative paths of the run records (GUI_DEMO_SCENES, GUI_DEMO_START_GATE,
    /// GUI_DEMO_WINDOW_ID_FILE) are taken from startDirectory, or from the current directory
    /// when it is empty, so a program that changes its directory later still finds them.
    explicit GuiDemoRunner(GuiEngine* engine, const std::string& startDirectory = {});
    /// Closes its fonts while SDL_ttf is still up.
    ~GuiDemoRunner() override;
    GuiDemoRunner(const GuiDemoRunner&) = delete;
    GuiDemoRunner& operator=(const GuiDemoRunner&) = delete;

    /// Largest screenplay file load() reads; it refuses a larger one before reading it.
    static constexpr std::size_t kMaxScreenplayBytes = 16 * 1024 * 1024;
    /// The longest time a step may take or wait, in seconds: an hour. A longer one is a slip
    /// of the pen, and in virtual time it would keep the processor busy for days.
    static constexpr double kMaxSeconds = 3600;

    /// Reads the screenplay file at path and parses it. All or nothing: on the first bad line
    /// no step stays loaded, error() names it and the result is false.
    bool load(const std::string& path);
    /// Parses a screenplay given as text, all or nothing as load() does.
    bool loadFromString(const std::string& text);
    /// The loaded steps, in their order.
    const std::vector<Step>& steps() const { return mSteps; }
    /// Why loading or the run failed, naming the line where there is one; empty while
    /// nothing failed.
    const std::string& error() const { return mError; }

    /// Where screenshot steps keep their pictures and what they compare them with.
    struct PictureOptions {
        std::string shotsDir;   ///< empty: screenshot steps only log that they kept nothing
        std::string goldenDir;  ///< empty: no comparison
        /// A pixel differs when one of its colour channels differs by more than this; a
        /// picture passes when at most pixelTolerance pixels differ.
        int channelTolerance = 8;
        /// The number of differing pixels a picture may have and still pass.
        std::size_t pixelTolerance = 0;
    };
    /// Sets where screenshot steps keep and compare their pictures.
    void setPictureOptions(const PictureOptions& options) { mPictures = options; }
    /// After load and setPictureOptions, before any window: false, with the message, when a
    /// file the run would write (the scene list, the window id file, a picture or difference
    /// picture of the loaded screenplay) has something in its place that no output replaces.
    bool checkOutputs(std::string& error) const;

    /// Plays factor times as fast (1 by default): pauses, glides and clicks take 1/factor of
    /// their time; waits for windows, commands and values are not scaled.
    void setSpeed(double factor) { mSpeed = factor; }
    /// Where the run stands.
    State state() const { return mState; }
    /// Line of the step the run stands at (or stopped at), 0 before the first and after the last.
    int currentLine() const {
        return mIndex < mSteps.size() && mState != State::Idle ? mSteps[mIndex].line : 0;
    }
    bool running() const override { return mState == State::Running; }
    bool awaitsStart() const override { return mState == State::Idle; }

    /// Starts the run once the start gate (GUI_DEMO_START_GATE) is gone and the window
    /// system's answers are handled, then plays on. now is the engine clock in milliseconds;
    /// every duration is measured from it.
    void update(Uint32 now) override;
    bool acceptRealEvent(const SDL_Event& event) override;
    void observeCommand(const GuiEvent& event) override;
    void drawOverlay(AppWindow* window, SDL_Renderer* renderer) override;
    bool overlayRects(AppWindow* window, std::vector<SDL_Rect>& out) override;
    /// The title of the current scene; empty before the first.
    const std::string& sceneTitle() const { return mSceneTitle; }
    void releaseFonts() override;
    /// The end is the screenplay's last word when it stands at wait_exit, or at the input
    /// step just before one (the key or click that ended the program); anywhere else the run
    /// stays unfinished.
    void programEnds() override;
    /// How long wait_exit waits without a time of its own, in seconds.
    static constexpr double kDefaultExitWait = 5;

private:
    bool parseLine(const std::string& text, int line);

    void beginRun(Uint32 now);
    void playSteps();
    void startStep(const Step& step);
    bool continueStep(const Step& step, double progress);
    void advance();
    void fail(const std::string& reason);
    void stop(State state);

    void startGlide(const Step& step);
    bool glideTarget(const Step& step, AppWindow* aw, double& x, double& y);
    GuiGlidePath glidePath(AppWindow* aw, double targetX, double targetY) const;
    void startClick(const Step& step, bool hold);
    void startValueStep(const Step& step);
    bool waitWindow(const Step& step, double progress, bool open);
    bool waitCommand(const Step& step, double progress);
    bool waitValue(const Step& step, double progress);
    void startScreenshot(const Step& step);
    bool continueScreenshot(const Step& step, double progress);
    void capturePicture(AppWindow* window, SDL_Renderer* renderer);
    bool keepPicture(const std::string& name);
    enum class GoldenRead { Read, OtherSize, Unreadable };
    GoldenRead readGolden(const std::string& path, GuiPictureDiff::Picture& golden, std::string& error) const;
    void injectWheel(int steps);
    void injectText(const std::string& text);
    void injectComposition(const std::string& text);

    std::string whatIsHit(AppWindow* window, const SDL_Rect& rect);
    bool isPopup(AppWindow* window, const GuiObject* object) const;
    std::string describeObjectAt(AppWindow* window, int x, int y);
    GuiObject* disabledObjectAt(AppWindow* window, int x, int y);
    void trace(const Step& step);
    void openSceneList();
    bool writeSceneList();
    void logScene(const std::string& title);
    void writeWindowId();
    SDL_Point pointerInWindow(AppWindow* window) const;
    int clickRingRadius() const;
    bool placeSceneTitle(AppWindow* window, SDL_Renderer* renderer, SDL_Texture*& text, SDL_Rect& textRect,
                         SDL_Rect& box);
    void drawSceneTitle(AppWindow* window, SDL_Renderer* renderer);
    void drawClickRing(SDL_Renderer* renderer, int x, int y);
    void drawPointer(SDL_Renderer* renderer, int x, int y);

    AppWindow* window() const;
    bool valueOf(const std::string& ref, std::string& value);
    GuiObject* valueTarget(const std::string& ref, std::string& part);
    AppWindow* findWindow(const std::string& title) const;
    bool toWindow(int& x, int& y) const;
    void followWindow();
    void setCursor(double x, double y);
    void pushButton(Uint8 button, bool down, Uint8 clicks = 1);
    Uint8 countClick(Uint8 button);
    void pushKey(const std::string& key);

    GuiEngine* mEngine;
    std::vector<Step> mSteps;
    std::string mError;
    State mState = State::Idle;
    double mSpeed = 1.0;
    double mMouseSpeed;
    std::size_t mIndex = 0;
    bool mStarted = false;
    bool mTrace = false;
    std::string mScenesPath;
    std::string mStartGate;
    std::string mWindowIdPath;
    bool mWindowIdWritten = false;
    std::string mScenesText;       // the scene list so far
    bool mScenesWritable = false;  // the list was put in place at the start of the run
    Uint32 mStartTicks = 0;
    Uint32 mLastTicks = 0;
    Uint32 mFrames = 0;
    Uint32 mElapsedMs = 0;  // runner time since the current step started
    double mDuration = 0.0;
    Uint32 mWindowId = 0;
    // Screen coordinates, in double so that a glide ends exactly on its target even after
    // the pointer was sent far away.
    double mCursorX = 0.0;
    double mCursorY = 0.0;
    GuiGlidePath mGlide;  // the current glide's way, screen coordinates
    Uint32 mFollowedWindow = 0;
    int mFollowedX = 0;
    int mFollowedY = 0;
    Uint32 mButtons = 0;
    static constexpr double kClickPulse = 0.35;  // life of the click ring, in seconds
    double mClickPulse = 0.0;
    // The click series SDL would count for a quick double click: `click` steps that follow
    // one another with the same button at the same point of the same window.
    struct ClickSeries {
        std::size_t lastStep = SIZE_MAX;  // index of the series' latest click step
        Uint8 button = 0;
        Uint32 window = 0;
        int x = 0;
        int y = 0;
        Uint8 clicks = 0;
    } mClickSeries;
    std::string mSceneTitle;
    Uint32 mSceneTicks = 0;
    TTF_Font* mTitleFont = nullptr;
    int mTitleFontSize = 0;
    std::vector<Seen> mSeenCommands;

    PictureOptions mPictures;
    std::unordered_map<std::string, int> mPictureLines;  // while loading: line of each name
    bool mEscapes = false;   // while loading: an "escapes" line came, quotes read escapes
    Uint32 mShotWindow = 0;  // the window whose next frame a screenshot takes, 0 for none
    bool mShotTaken = false;
    GuiPictureDiff::Picture mShot;
};
