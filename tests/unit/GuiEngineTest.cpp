/*
 * Tests the GUI engine through a HeadlessEngine that runs on SDL's own event queue. They cover
 * parsing the window-size option and removing it from argv, and the order in which pollEvent hands
 * out window-system events, injected events and real input. They also cover how a quit request or
 * a window close ends the loop, how windows are listed and destroyed, frames on demand, the
 * fullscreen key and focus without a window manager. Most event tests first empty SDL's queue so
 * that events left by earlier tests do not reach pollEvent. Engines are replaced one at a time
 * because some of their state is global, such as the default font and GuiGlobalWindowList.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "engine/GuiVideoDriver.h"

using namespace testing_support;

namespace {

// Each row gives the text, whether parsing succeeds and, on success, the size or fullscreen flag
// it yields; failing rows leave those fields at their defaults, which are not checked. The rows
// bound each side to 1..8192: 8192 passes, 0 and 8193 fail. Only an exact lowercase "WxH" or
// "fullscreen" is accepted, so spaces, a sign, "X", "*", a missing part or trailing text all fail,
// and "99999999999x1" must fail rather than turn into some other number.
TEST(ParseWindowSize, Table) {
    const struct {
        const char* text;
        bool ok;
        int w = 0, h = 0;
        bool fullscreen = false;
    } cases[] = {
        {"800x600", true, 800, 600, false},
        {"1x1", true, 1, 1, false},
        {"8192x8192", true, 8192, 8192, false},
        {"fullscreen", true, 0, 0, true},
        {"0x600", false},
        {"800x0", false},
        {"8193x600", false},
        {"800x8193", false},
        {"800", false},
        {"800x", false},
        {"800x600x", false},
        {"800x600 ", false},
        {"800X600", false},
        {" 800x600", false},
        {"800*600", false},
        {"-800x600", false},
        {"x600", false},
        {"", false},
        {"Fullscreen", false},
        {"99999999999x1", false},
    };
    for (const auto& c : cases) {
        // The outputs start at -1 so that a failed parse can be shown to leave them untouched.
        int w = -1, h = -1;
        bool fs = false;
        EXPECT_EQ(GuiEngine::parseWindowSize(c.text, w, h, fs), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
            EXPECT_EQ(fs, c.fullscreen);
        } else {
            EXPECT_EQ(w, -1) << "outputs untouched on failure";
            EXPECT_EQ(h, -1);
        }
    }
}

// Gives each test a fresh HeadlessEngine, which the unique_ptr destroys when the test ends.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { engine = std::make_unique<HeadlessEngine>(); }
    std::unique_ptr<HeadlessEngine> engine;
};

// Each row gives the arguments, the expected result, the argv that should remain, and the start
// size and fullscreen flag afterwards. Only "--window-size" and its value are removed, and every
// other option keeps its value and its place ("--log x", "-t", "--demo f"). A missing value, a bad
// value or a repeated option fails, and for failing rows neither argv nor the size is checked.
TEST_F(EngineTest, TakeCommandLineOptionsRemovesOnlyItsOwnOption) {
    const struct {
        std::vector<std::string> args;
        bool ok;
        std::vector<std::string> kept;
        int w, h;
        bool fullscreen;
    } cases[] = {
        {{"q", "--log", "x", "--window-size", "800x600", "-t"},
         true,
         {"q", "--log", "x", "-t"},
         800,
         600,
         false},
        {{"q", "--window-size", "fullscreen"}, true, {"q"}, 0, 0, true},
        {{"q", "-t", "--demo", "f"}, true, {"q", "-t", "--demo", "f"}, 0, 0, false},
        {{"q", "--window-size"}, false, {}, 0, 0, false},
        {{"q", "--window-size", "800X600"}, false, {}, 0, 0, false},
        {{"q", "--window-size", "800x600", "--window-size", "800x600"}, false, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        HeadlessEngine& e = *engine;
        // All rows share one engine, so its start values are reset first; otherwise the 800x600
        // from the first row would carry over into the rows that expect 0x0.
        e.mStartW = e.mStartH = 0;
        e.mStartFullscreen = false;
        // The strings live in storage so that argv can hold writable char pointers, as a real argv
        // does, and the trailing nullptr keeps argv[argc] == nullptr, which is checked again after
        // removal.
        std::vector<std::string> storage = c.args;
        std::vector<char*> argv;
        for (auto& s : storage) {
            argv.push_back(s.data());
        }
        argv.push_back(nullptr);
        // argc excludes the terminating nullptr, and takeCommandLineOptions lowers it in place; in
        // the first row it goes from 6 to 4.
        int argc = static_cast<int>(storage.size());
        EXPECT_EQ(e.takeCommandLineOptions(argc, argv.data()), c.ok) << c.args.size();
        if (!c.ok) {
            continue;
        }
        ASSERT_EQ(argc, static_cast<int>(c.kept.size()));
        for (int i = 0; i < argc; ++i) {
            EXPECT_EQ(argv[i], c.kept[i]);
        }
        EXPECT_EQ(argv[argc], nullptr);
        EXPECT_EQ(e.mStartW, c.w);
        EXPECT_EQ(e.mStartH, c.h);
        EXPECT_EQ(e.mStartFullscreen, c.fullscreen);
    }
}

// Pumps pending OS events into SDL's queue and then drops every queued event, so a test starts
// from an empty queue whatever earlier tests left in it.
void drainSdlQueue() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

// Key a enters SDL's queue before b and c are injected, yet pollEvent returns b, c, a: injected
// events come out in the order they were injected, ahead of any real event, and then nothing is
// left.
TEST_F(EngineTest, InjectedEventsComeBeforeRealOnes) {
    drainSdlQueue();
    SDL_Event real = keyDown(0, SDLK_a);
    SDL_PushEvent(&real);
    engine->injectEvent(keyDown(0, SDLK_b));
    engine->injectEvent(keyDown(0, SDLK_c));
    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_b);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_c);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_a);
    EXPECT_FALSE(engine->pollEvent(e));
}

// A window-system event answers something that already happened (a dialog took the focus):
// it must not wait behind injected input, while real input still does.
TEST_F(EngineTest, WindowSystemEventsGoBeforeInjectedInputRealInputAfterIt) {
    // The pushed order is real key a, then a focus-lost event, then injected b; the order polled
    // is the window event, then b, then a.
    drainSdlQueue();
    SDL_Event key = keyDown(0, SDLK_a);
    SDL_PushEvent(&key);
    SDL_Event focusLost = windowEvent(0, SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&focusLost);
    engine->injectEvent(keyDown(0, SDLK_b));
    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.type, SDL_WINDOWEVENT);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_b);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_a);
    EXPECT_FALSE(engine->pollEvent(e));
}

// eventsPending is true only while injected or window-system events wait: a queued real key alone
// gives false, the exposed event gives true, and once the single injected event has been polled it
// is false again.
TEST_F(EngineTest, EventsArePendingWhileInjectedOrWindowSystemEventsWait) {
    drainSdlQueue();
    EXPECT_FALSE(engine->eventsPending());
    SDL_Event key = keyDown(0, SDLK_a);
    SDL_PushEvent(&key);
    EXPECT_FALSE(engine->eventsPending()) << "real input is not an answer to the program";
    SDL_Event exposed = windowEvent(0, SDL_WINDOWEVENT_EXPOSED);
    SDL_PushEvent(&exposed);
    EXPECT_TRUE(engine->eventsPending());
    drainSdlQueue();
    engine->injectEvent(keyDown(0, SDLK_b));
    EXPECT_TRUE(engine->eventsPending());
    SDL_Event e;
    engine->pollEvent(e);
    EXPECT_FALSE(engine->eventsPending());
}

// Five motion events from (10,20) up to (50,100) are followed by a key press: one motion event
// arrives carrying the newest position (50,100) and then the key, so the four older positions are
// never handed out.
TEST_F(EngineTest, QueuedMotionArrivesAsTheNewestPosition) {
    drainSdlQueue();
    for (int i = 1; i <= 5; ++i) {
        SDL_Event m = mouseMotion(0, i * 10, i * 20);
        SDL_PushEvent(&m);
    }
    SDL_Event key = keyDown(0, SDLK_x);
    SDL_PushEvent(&key);
    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.type, SDL_MOUSEMOTION);
    EXPECT_EQ(e.motion.x, 50);
    EXPECT_EQ(e.motion.y, 100);
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.type, SDL_KEYDOWN);
}

// A refusing runner: the engine must drop what it refuses.
struct RefuseKeys : IDemoRunner {
    bool running() const override { return true; }
    // Refuses every real key-down and accepts every other real event; the remaining overrides do
    // nothing.
    bool acceptRealEvent(const SDL_Event& e) override { return e.type != SDL_KEYDOWN; }
    void update(Uint32) override {}
    void observeCommand(const GuiEvent&) override {}
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void releaseFonts() override {}
};

// The runner refuses the real key a, so it is dropped, while the injected b still comes through;
// after that nothing is left. The runner is a local, so it is detached before it goes out of
// scope.
TEST_F(EngineTest, RunnerMayRefuseRealEventsButNeverInjectedOnes) {
    drainSdlQueue();
    RefuseKeys runner;
    engine->setDemoRunner(&runner);
    SDL_Event real = keyDown(0, SDLK_a);
    SDL_PushEvent(&real);
    engine->injectEvent(keyDown(0, SDLK_b));
    SDL_Event e;
    ASSERT_TRUE(engine->pollEvent(e));
    EXPECT_EQ(e.key.keysym.sym, SDLK_b);
    EXPECT_FALSE(engine->pollEvent(e));
    engine->setDemoRunner(nullptr);
}

// Runs once without and once with an active window. mQuitRequest is set in both cases; only with a
// window is SDL_QUIT the last raw event type the engine recorded, and without a window nothing is
// recorded.
TEST_F(EngineTest, SdlQuitEndsTheProgramWithAndWithoutActiveWindow) {
    for (bool withWindow : {false, true}) {
        engine.reset();  // one engine at a time: the default font is a global
        engine = std::make_unique<HeadlessEngine>();
        if (withWindow) {
            AppWindow* aw = engine->createAppWindow(engine.get(), "w", 0, 0, 100, 100, SDL_WINDOW_HIDDEN,
                                                    SDL_Color{0, 0, 0, 255});
            ASSERT_NE(aw, nullptr);
            engine->setActive(aw->id);
        }
        // Only the type is set; every other field of the event is zero.
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        engine->handlePolledEvent(quit);
        EXPECT_TRUE(engine->mQuitRequest) << "window: " << withWindow;
        // The active window still sees the SDL_QUIT before the program ends.
        EXPECT_EQ(!engine->rawTypes.empty() && engine->rawTypes.back() == SDL_QUIT, withWindow);
    }
}

// handlePolledEvent takes the event by reference: a close of the window sets the quit request and
// rewrites the event in place to SDL_WINDOWEVENT_NONE.
TEST_F(EngineTest, WindowCloseOfAnyWindowRequestsQuitAndIsRewritten) {
    AppWindow* aw = engine->createAppWindow(engine.get(), "w", 0, 0, 100, 100, SDL_WINDOW_HIDDEN,
                                            SDL_Color{0, 0, 0, 255});
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = aw->id;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    engine->handlePolledEvent(close);
    EXPECT_TRUE(engine->mQuitRequest);
    EXPECT_EQ(close.window.event, SDL_WINDOWEVENT_NONE);
}

// shutdown() comes before run(), so run makes one last pass over the two hidden windows and then
// leaves with mQuit set; each window gets one close notice, so the count is 2.
TEST_F(EngineTest, QuitRequestSendsShutdownNoticeAndEndsTheLoop) {
    ManualClock clock;
    engine->createAppWindow(engine.get(), "a", 0, 0, 50, 50, SDL_WINDOW_HIDDEN, SDL_Color{0, 0, 0, 255});
    engine->createAppWindow(engine.get(), "b", 0, 0, 50, 50, SDL_WINDOW_HIDDEN, SDL_Color{0, 0, 0, 255});
    drainSdlQueue();
    engine->shutdown();
    engine->run();
    EXPECT_TRUE(engine->mQuit);
    EXPECT_EQ(engine->closeNotices, 2);
    EXPECT_EQ(engine->frames, 2) << "the last pass still draws every window";
}

// Destroys its second window at once from inside a callback of the first.
class WindowCloser : public HeadlessEngine {
public:
    // The base call comes first so that HeadlessEngine still records the event; in notice mode the
    // victim is then destroyed from inside the first window's event callback.
    void onEvent(AppWindow* aw, GuiEvent& ge) override {
        HeadlessEngine::onEvent(aw, ge);
        if (inNotice) {
            closeVictim(aw);
        }
    }
    // In frame mode the victim is destroyed from inside the first window's frame callback instead.
    void onFrame(AppWindow* aw) override {
        HeadlessEngine::onFrame(aw);
        if (!inNotice) {
            closeVictim(aw);
        }
    }
    // Never destroys the victim from its own callback, and clearing the pointer makes it happen
    // once: later callbacks find victim null.
    void closeVictim(AppWindow* current) {
        if (victim && current != victim) {
            destroyWindow(victim->id);
            victim = nullptr;
        }
    }
    AppWindow* victim = nullptr;
    bool inNotice = false;
};

// Window a is made first, and b is destroyed from a's callback during the same runPass. In notice
// mode b is gone before its notice, so 1 notice and 1 frame; in frame mode both notices went out
// before any frame, so 2 notices and only a's frame. Either way one window remains listed.
TEST(EngineLoop, AWindowDestroyedDuringThePassIsSkipped) {
    for (bool inNotice : {true, false}) {
        auto engine = std::make_unique<WindowCloser>();
        const SDL_Color black{0, 0, 0, 255};
        engine->createAppWindow(engine.get(), "a", 0, 0, 50, 50, SDL_WINDOW_HIDDEN, black);
        engine->victim = engine->createAppWindow(engine.get(), "b", 0, 0, 50, 50, SDL_WINDOW_HIDDEN, black);
        engine->inNotice = inNotice;
        engine->shutdown();
        engine->runPass();
        EXPECT_EQ(GuiGlobalWindowList.size(), 1u) << inNotice;
        EXPECT_EQ(engine->closeNotices, inNotice ? 1 : 2) << inNotice;
        EXPECT_EQ(engine->frames, 1) << inNotice;
    }
}

// The windows are listed once, in the order made: when the active window goes, the oldest
// other one takes over, and destroying them all takes the newest first.
TEST(EngineLoop, WindowsAreListedInTheOrderMade) {
    HeadlessEngine engine;
    const SDL_Color black{0, 0, 0, 255};
    std::vector<AppWindow*> made;
    // Four windows are made in the order main, a, b, c; the global list must hold them in that
    // order, and byId must find each.
    for (const char* title : {"main", "a", "b", "c"}) {
        made.push_back(engine.createAppWindow(&engine, title, 0, 0, 50, 50, SDL_WINDOW_HIDDEN, black));
    }
    ASSERT_EQ(GuiGlobalWindowList, made);
    for (AppWindow* aw : made) {
        EXPECT_EQ(engine.byId(aw->id), aw);
    }
    // Window b (made[2]) is made active and then destroyed; the active window falls to main, the
    // oldest remaining, rather than to a neighbour of b.
    const Uint32 gone = made[2]->id;
    engine.setActive(gone);
    engine.destroyWindow(gone);
    EXPECT_EQ(engine.active(), made[0]);
    EXPECT_EQ(engine.byId(gone), nullptr);
    EXPECT_EQ(GuiGlobalWindowList, (std::vector<AppWindow*>{made[0], made[1], made[3]}));

    std::vector<std::string> closed;
    // Watch adds its title to the log when it is destroyed, so the log records the order in which
    // the windows' contents are torn down; one Watch is added to each window's main_window.
    struct Watch : GuiObject {
        Watch(GuiObject* parent, std::vector<std::string>& log, std::string name)
            : GuiObject(parent, 1, 0, 0, 1, 1, SDL_Color{}), log(log), title(std::move(name)) {}
        ~Watch() override { log.push_back(title); }
        void handleEvent(GuiEvent&) override {}
        std::vector<std::string>& log;
        std::string title;
    };
    for (AppWindow* aw : {made[0], made[1], made[3]}) {
        aw->main_window->addChild(new Watch(aw->main_window, closed, aw->title));
    }
    engine.destroyAllWindows();
    EXPECT_TRUE(GuiGlobalWindowList.empty());
    // The newest window is destroyed first: c, then a, then main.
    EXPECT_EQ(closed, (std::vector<std::string>{"c", "a", "main"}));
}

TEST(EngineLoop, LeavingTheLoopIsReportedByRun) {
    // Captures debug output at info level. The regex accepts any line number after GuiEngine.cpp,
    // so the check does not depend on where the message sits in that file.
    CapturedDebugOutput debug(ZK_LEVEL_INFO);
    HeadlessEngine engine;
    engine.shutdown();
    engine.run();
    static const std::regex line(R"(GuiEngine\.cpp:\d+: run info: Leaving loop\n)");
    EXPECT_TRUE(std::regex_search(debug.text(), line)) << debug.text();
}

TEST(EngineLoop, TargetFrameRateZeroRunsWithoutPacing) {
    HeadlessEngine engine;
    // A target of 0 means the loop runs without pacing; it must still end after shutdown().
    engine.setTargetFPS(0);
    engine.shutdown();
    engine.run();
    EXPECT_TRUE(engine.mQuit);
}

// requestFrame and finishFrame are static. In on-demand mode one request keeps frameNeeded true
// through one finishFrame and false after the second; turning on-demand off makes a frame needed
// again.
TEST_F(EngineTest, FramesOnDemandKeepARequestForTwoPasses) {
    engine->setFramesOnDemand(true);
    GuiEngine::requestFrame();
    EXPECT_TRUE(engine->frameNeeded());
    GuiEngine::finishFrame();
    EXPECT_TRUE(engine->frameNeeded());
    GuiEngine::finishFrame();
    EXPECT_FALSE(engine->frameNeeded());
    engine->setFramesOnDemand(false);
    EXPECT_TRUE(engine->frameNeeded());
}

// Reuses WindowTest's fixture, which supplies engine, root and windowId().
class FullscreenKeyTest : public WindowTest {};

// F11 is consumed with no modifier, with only Num Lock, and on auto-repeat. Ctrl or Shift held, an
// event for another window, an open modal, an attached demo runner or a different key each let it
// through.
TEST_F(FullscreenKeyTest, ConsumedOnlyUnderItsConditions) {
    RefuseKeys runner;
    const struct {
        const char* what;
        Uint16 mod;
        bool repeat;
        bool otherWindow;
        bool modal;
        bool runnerAttached;
        SDL_Keycode key;
        bool consumed;
    } cases[] = {
        {"plain F11", KMOD_NONE, false, false, false, false, SDLK_F11, true},
        {"with Num Lock", KMOD_NUM, false, false, false, false, SDLK_F11, true},
        {"auto-repeat is consumed", KMOD_NONE, true, false, false, false, SDLK_F11, true},
        {"Ctrl held", KMOD_LCTRL, false, false, false, false, SDLK_F11, false},
        {"Shift held", KMOD_RSHIFT, false, false, false, false, SDLK_F11, false},
        {"other window", KMOD_NONE, false, true, false, false, SDLK_F11, false},
        {"modal dialog", KMOD_NONE, false, false, true, false, SDLK_F11, false},
        {"runner attached", KMOD_NONE, false, false, false, true, SDLK_F11, false},
        {"other key", KMOD_NONE, false, false, false, false, SDLK_F10, false},
    };
    for (const auto& c : cases) {
        // The modal is set directly to root, which is enough to make one modal count as open.
        engine->m_modal = c.modal ? root : nullptr;
        engine->setDemoRunner(c.runnerAttached ? &runner : nullptr);
        // windowId() + 100 names a window other than the test window.
        SDL_Event e = keyDown(c.otherWindow ? windowId() + 100 : windowId(), c.key, c.mod, c.repeat);
        EXPECT_EQ(engine->handleFullscreenKey(e), c.consumed) << c.what;
    }
    // Modal and runner are cleared first so that only the key setting differs: after
    // setFullscreenKey(0), F11 is not consumed either.
    engine->m_modal = nullptr;
    engine->setDemoRunner(nullptr);
    engine->setFullscreenKey(0);
    EXPECT_FALSE(engine->handleFullscreenKey(keyDown(windowId(), SDLK_F11)));
}

// Headless the engine plays the X server without window manager: the window shown last has
// the focus, taken from the one that had it; a window that goes takes it with it.
class HeadlessFocusTest : public ::testing::Test {
protected:
    // In headless mode SDL runs on the "offscreen" video driver, as the first test checks.
    // TearDown turns headless off and resets the video, render and framebuffer-acceleration hints
    // so that later tests start from SDL's defaults.
    void SetUp() override { GuiSetHeadless(true); }
    void TearDown() override {
        GuiSetHeadless(false);
        for (const char* hint :
             {SDL_HINT_VIDEODRIVER, SDL_HINT_RENDER_DRIVER, SDL_HINT_FRAMEBUFFER_ACCELERATION}) {
            SDL_ResetHint(hint);
        }
    }
    // Opens a 200x100 window, shown unless flags say otherwise.
    AppWindow* open(HeadlessEngine& engine, const char* title, Uint32 flags = SDL_WINDOW_SHOWN) {
        return engine.createAppWindow(&engine, title, 0, 0, 200, 100, flags, SDL_Color{200, 200, 200, 255});
    }
    // The focus events in SDL's queue as (window, kind), taken out of it.
    static std::vector<std::pair<Uint32, int>> focusEvents() {
        std::vector<std::pair<Uint32, int>> out;
        SDL_PumpEvents();
        SDL_Event e;
        // SDL_GETEVENT removes each window event it returns; window events other than focus
        // changes are removed too but not recorded.
        while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.emplace_back(e.window.windowID, e.window.event);
            }
        }
        return out;
    }
};

// The first window gains the focus alone, and a hidden window causes no focus events. Showing the
// second makes the first lose the focus before the second gains it. After the second is destroyed,
// the third only gains the focus, with no lost event before it.
TEST_F(HeadlessFocusTest, TheWindowShownLastHasTheFocus) {
    HeadlessEngine engine;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    drainSdlQueue();
    AppWindow* first = open(engine, "Erstes");
    EXPECT_EQ(focusEvents(),
              (std::vector<std::pair<Uint32, int>>{{first->id, SDL_WINDOWEVENT_FOCUS_GAINED}}));
    open(engine, "Versteckt", SDL_WINDOW_HIDDEN);
    AppWindow* second = open(engine, "Zweites");
    EXPECT_EQ(focusEvents(),
              (std::vector<std::pair<Uint32, int>>{{first->id, SDL_WINDOWEVENT_FOCUS_LOST},
                                                   {second->id, SDL_WINDOWEVENT_FOCUS_GAINED}}));
    engine.destroyWindow(second->id);
    AppWindow* third = open(engine, "Drittes");
    EXPECT_EQ(focusEvents(), (std::vector<std::pair<Uint32, int>>{{third->id, SDL_WINDOWEVENT_FOCUS_GAINED}}))
        << "nobody had the focus after the second window went";
}

TEST_F(HeadlessFocusTest, TheFocusEventsMakeTheShownWindowActive) {
    HeadlessEngine engine;
    AppWindow* first = open(engine, "Erstes");
    AppWindow* second = open(engine, "Zweites");
    // The first window is made active by hand, and step() runs until it returns false so that the
    // queued focus events are handled; then the second, which gained the focus last, is active.
    engine.setActive(first->id);
    while (engine.step()) {
    }
    EXPECT_EQ(engine.active(), second);
}

}  // namespace
