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

// Plays a screenplay inside the running program: reads the whole file before any window
// exists, then, driven by the engine's loop, glides a painted pointer, injects input
// events, watches commands, reads and writes value texts and ends as finished, failed or
// interrupted by real input. Parsing, execution and the overlay live in three sources.
class GuiDemoRunner : public IDemoRunner {
public:
    enum class Command : int {
        Scene,
        Wait,
        Window,
        Move,
        MoveTo,
        MouseSpeed,
        Click,
        MouseDown,
        MouseUp,
        Wheel,
        Key,
        Type,
        WaitWindow,
        WaitWindowClosed,
        WaitCommand,
        Set,
        Expect,
        WaitValue,
        Finish,
        Screenshot,
        Compose,
        WaitExit,
    };
    enum class State : int { Idle, Running, Finished, Failed, Interrupted };

    // One command line of the screenplay; arguments stay text and are converted when the
    // step runs. line counts every line of the file, blank and comment lines included.
    struct Step {
        Command command = Command::Scene;
        std::vector<std::string> args;
        int line = 0;
    };
    // One observed command event, its source known by name.
    struct Seen {
        int cmd = 0;
        std::string source;
    };

    // Relative paths of the run records (GUI_DEMO_SCENES, GUI_DEMO_START_GATE,
    // GUI_DEMO_WINDOW_ID_FILE) are taken from startDirectory, or from the current directory
    // when it is empty, so a program that changes its directory later still finds them.
    explicit GuiDemoRunner(GuiEngine* engine, const std::string& startDirectory = {});
    ~GuiDemoRunner() override;
    GuiDemoRunner(const GuiDemoRunner&) = delete;
    GuiDemoRunner& operator=(const GuiDemoRunner&) = delete;

    // Largest screenplay file load() reads; it refuses a larger one before reading it.
    static constexpr std::size_t kMaxScreenplayBytes = 16 * 1024 * 1024;
    // The longest time a step may take or wait, in seconds: an hour. A longer one is a slip
    // of the pen, and in virtual time it would keep the processor busy for days.
    static constexpr double kMaxSeconds = 3600;

    // All or nothing: on the first bad line no step stays loaded and error() names it.
    bool load(const std::string& path);
    bool loadFromString(const std::string& text);
    const std::vector<Step>& steps() const { return mSteps; }
    const std::string& error() const { return mError; }

    // Where screenshot steps keep their pictures and what they compare them with.
    struct PictureOptions {
        std::string shotsDir;   // empty: screenshot steps only log that they kept nothing
        std::string goldenDir;  // empty: no comparison
        // A pixel differs when one of its colour channels differs by more than this; a
        // picture passes when at most pixelTolerance pixels differ.
        int channelTolerance = 8;
        std::size_t pixelTolerance = 0;
    };
    void setPictureOptions(const PictureOptions& options) { mPictures = options; }
    // After load and setPictureOptions, before any window: false, with the message, when a
    // file the run would write (the scene list, the window id file, a picture or difference
    // picture of the loaded screenplay) has something in its place that no output replaces.
    bool checkOutputs(std::string& error) const;

    void setSpeed(double factor) { mSpeed = factor; }
    State state() const { return mState; }
    // Line of the step the run stands at (or stopped at), 0 before the first and after the last.
    int currentLine() const {
        return mIndex < mSteps.size() && mState != State::Idle ? mSteps[mIndex].line : 0;
    }
    bool running() const override { return mState == State::Running; }
    bool awaitsStart() const override { return mState == State::Idle; }

    // now is the engine clock in milliseconds; every duration is measured from it.
    void update(Uint32 now) override;
    bool acceptRealEvent(const SDL_Event& event) override;
    void observeCommand(const GuiEvent& event) override;
    void drawOverlay(AppWindow* window, SDL_Renderer* renderer) override;
    const std::string& sceneTitle() const { return mSceneTitle; }
    void releaseFonts() override;
    // The end is the screenplay's last word when it stands at wait_exit, or at the input
    // step just before one (the key or click that ended the program); anywhere else the run
    // stays unfinished.
    void programEnds() override;
    // How long wait_exit waits without a time of its own, in seconds.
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
