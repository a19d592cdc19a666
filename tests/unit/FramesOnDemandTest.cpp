// Frames on demand under a hand-driven clock: an idle program draws nothing and would wait
// for the next event, and everything that changes with time alone (a tooltip's delay, the
// caret's settling and blinking, an auto-repeat) wakes the loop exactly when it is due.

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiCairoPanel.h"
#include "controls/GuiLabel.h"
#include "controls/GuiSpinBox.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

class FramesOnDemand : public WindowTest {
protected:
    void SetUp() override {
        clock.set(10000);
        WindowTest::SetUp();
        engine->setFramesOnDemand(true);
        engine->beginRun();
    }

    // How long the loop would wait after this pass: -1 until the next event, 0 not at all.
    int waitMs() const { return engine->idleWaitMs(ManualClock::read()); }

    // Runs passes at the present time until the loop would wait; the frames drawn meanwhile.
    int settle() {
        const int before = engine->frames;
        for (int i = 0; i < 10 && waitMs() == 0; ++i) {
            engine->runPassUnpaced();
        }
        EXPECT_NE(waitMs(), 0) << "the loop comes to rest";
        return engine->frames - before;
    }

    // Lets the time pass that the loop would wait for, then runs the passes that follow.
    int wake() {
        const int wait = waitMs();
        EXPECT_GT(wait, 0) << "a timer is due";
        clock.advance(static_cast<Uint32>(wait > 0 ? wait : 0));
        return settle();
    }

    // Passes while the clock runs on by ms in steps, as if events woke the loop for nothing
    // that changes what is shown; the frames drawn meanwhile.
    int idleFor(Uint32 ms) {
        const int before = engine->frames;
        for (Uint32 t = 0; t < ms; t += 100) {
            clock.advance(100);
            engine->runPassUnpaced();
        }
        return engine->frames - before;
    }

    void inject(const SDL_Event& e) { engine->injectEvent(e); }

    ManualClock clock;
    const SDL_Color grey{200, 200, 200, 255};
};

TEST_F(FramesOnDemand, AnIdleProgramDrawsNothingAndWaitsForTheNextEvent) {
    auto* label = root->addChild(
        new GuiLabel(nullptr, -1, 10, 10, 200, 24, grey, "Ruhe", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
    EXPECT_GE(settle(), 1) << "the first frame";
    EXPECT_EQ(waitMs(), -1);
    EXPECT_EQ(idleFor(5000), 0);

    inject(mouseMotion(windowId(), 300, 200));
    EXPECT_EQ(settle(), 1) << "after an event";
    EXPECT_EQ(waitMs(), -1);

    label->setValueText("geändert");
    EXPECT_EQ(waitMs(), 0) << "invalidate asks for a frame";
    EXPECT_EQ(settle(), 1) << "after invalidate";
    EXPECT_EQ(waitMs(), -1);
    EXPECT_EQ(idleFor(2000), 0);
}

TEST_F(FramesOnDemand, ATooltipAppearsWhenItsDelayIsOver) {
    auto* button =
        root->addChild(new GuiButton(nullptr, 1, 20, 20, 120, 30, grey, "Knopf", GuiDefaultFont, 0));
    button->setTooltip("Hilfe");
    settle();

    inject(mouseMotion(windowId(), 40, 30));
    settle();
    EXPECT_EQ(waitMs(), static_cast<int>(GuiWindow::kTooltipDelayMs));
    clock.advance(GuiWindow::kTooltipDelayMs - 1);
    engine->runPassUnpaced();
    EXPECT_FALSE(root->mTooltipVisible) << "not before its time";
    EXPECT_EQ(waitMs(), 1);

    EXPECT_GE(wake(), 1);
    EXPECT_TRUE(root->mTooltipVisible);
    EXPECT_EQ(waitMs(), -1) << "nothing more to wait for";
}

TEST_F(FramesOnDemand, TheCaretSettlesAndBlinksOnTime) {
    auto* text = root->addChild(new GuiTextCtrl(nullptr, -1, 20, 20, 200, 26, SDL_Color{255, 255, 255, 255},
                                                GuiDefaultFace, GUI_TEXTCTRL_NONE));
    root->setFocus(text);
    settle();
    EXPECT_EQ(waitMs(), -1) << "no caret while no window of the program has the focus";

    inject(windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_GAINED));
    settle();
    EXPECT_EQ(waitMs(), 50) << "the caret settles for 50 ms";
    wake();
    ASSERT_TRUE(text->mCaretShown);
    EXPECT_TRUE(text->cursorVisible);

    bool visible = true;
    for (int flip = 0; flip < 4; ++flip) {
        EXPECT_EQ(waitMs(), 500) << flip;
        EXPECT_EQ(wake(), 1) << "the update's invalidate is drawn by the same frame";
        visible = !visible;
        EXPECT_EQ(text->cursorVisible, visible) << flip;
    }

    // A key press keeps the caret solid for a second, then it blinks again.
    clock.advance(200);
    inject(keyDown(windowId(), SDLK_a));
    inject(textInput(windowId(), "a"));
    settle();
    EXPECT_TRUE(text->cursorVisible);
    EXPECT_EQ(waitMs(), 1000);
    wake();
    EXPECT_FALSE(text->cursorVisible);
    EXPECT_EQ(waitMs(), 500);

    inject(windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_LOST));
    settle();
    wake();
    EXPECT_FALSE(text->mCaretShown) << "50 ms after the focus went";
    EXPECT_EQ(waitMs(), -1) << "a hidden caret asks for nothing";
}

TEST_F(FramesOnDemand, AHeldButtonRepeatsOnTimeAndStopsWithItsRelease) {
    root->addChild(
        new GuiButton(nullptr, 7, 20, 20, 120, 30, grey, "Mehr", GuiDefaultFont, GUI_BUTTON_FLAG_AUTOREPEAT));
    settle();

    inject(mouseDown(windowId(), 40, 30));
    settle();
    EXPECT_TRUE(engine->commands.empty());
    EXPECT_EQ(waitMs(), 400) << "the first repeat";
    wake();
    EXPECT_EQ(engine->commands.size(), 1u);
    for (size_t repeat = 2; repeat <= 4; ++repeat) {
        EXPECT_EQ(waitMs(), 60) << repeat;
        wake();
        EXPECT_EQ(engine->commands.size(), repeat);
    }

    inject(mouseUp(windowId(), 40, 30));
    settle();
    EXPECT_EQ(waitMs(), -1);
    EXPECT_EQ(idleFor(1000), 0);
    EXPECT_EQ(engine->commands.size(), 4u) << "no extra click on the release";
}

TEST_F(FramesOnDemand, AHeldSpinButtonStepsOnTime) {
    const SDL_Color black{0, 0, 0, 255};
    auto* spin = root->addChild(
        new GuiSpinBox(nullptr, -1, 20, 20, 120, 30, grey, black, black, GuiDefaultFont, 0, 100, 0, 1));
    settle();
    const int x = spin->mUpRect.x + spin->mUpRect.w / 2;
    const int y = spin->mUpRect.y + spin->mUpRect.h / 2;
    std::string value;

    inject(mouseDown(windowId(), x, y));
    settle();
    ASSERT_TRUE(spin->getValueText(value));
    EXPECT_EQ(value, "1") << "the press steps once";
    EXPECT_EQ(waitMs(), 400);
    for (const char* expected : {"2", "3", "4"}) {
        wake();
        spin->getValueText(value);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(waitMs(), 60);
    }
    inject(mouseUp(windowId(), x, y));
    settle();
    EXPECT_EQ(waitMs(), -1);
}

TEST_F(FramesOnDemand, ACairoPanelHeldBackByItsRateIsShownWhenTheRateAllows) {
    auto* panel = root->addChild(new GuiCairoPanel(nullptr, -1, 10, 10, 50, 50, grey, aw->renderer));
    panel->setTargetFPS(10);  // one upload per 100 ms
    settle();
    EXPECT_FALSE(panel->mContentChanged) << "uploaded by the first frame";
    EXPECT_EQ(waitMs(), -1);

    clock.advance(30);
    panel->contentChanged();
    EXPECT_EQ(settle(), 1);
    EXPECT_TRUE(panel->mContentChanged) << "too early for the next upload";
    EXPECT_EQ(waitMs(), 70);
    EXPECT_EQ(wake(), 1);
    EXPECT_FALSE(panel->mContentChanged);
    EXPECT_EQ(waitMs(), -1);
}

// Asks for frames from where a frame cannot show them: from its render (as a control that
// learns its size while drawing), or from its update for a control of a window drawn
// before its own.
class LateAsker : public GuiObject {
public:
    LateAsker(int x, GuiObject* other)
        : GuiObject(nullptr, -1, x, 10, 20, 20, {0, 0, 0, 255}), mOther(other) {}
    void update(Uint32) override {
        if (mOther && mUpdates-- > 0) {
            mOther->invalidate();
        }
    }
    void render(SDL_Renderer* renderer) override {
        GuiObject::render(renderer);
        if (!mOther && mRenders-- > 0) {
            invalidate();
        }
    }
    GuiObject* mOther;
    int mUpdates = 1;
    int mRenders = 1;
};

TEST_F(FramesOnDemand, WhatIsAskedForWhileDrawingGetsTheNextFrame) {
    root->addChild(new LateAsker(10, nullptr));
    EXPECT_EQ(settle(), 2) << "asked for from render";
    EXPECT_EQ(waitMs(), -1);

    auto* label = root->addChild(
        new GuiLabel(nullptr, -1, 40, 10, 200, 24, grey, "vorne", GuiDefaultFont, GUI_LABEL_ALIGN_LEFT));
    AppWindow* second =
        engine->createAppWindow(engine.get(), "Zweites", 0, 0, 100, 60, SDL_WINDOW_HIDDEN, grey);
    second->main_window->addChild(new LateAsker(10, label));
    EXPECT_EQ(settle(), 2 * 2) << "two passes of both windows: asked for by the second window's update "
                                  "for the first, drawn before it";
    EXPECT_EQ(waitMs(), -1);
}

class StartingRunner : public IDemoRunner {
public:
    bool running() const override { return isRunning; }
    bool awaitsStart() const override { return waiting; }
    bool acceptRealEvent(const SDL_Event&) override { return true; }
    void update(Uint32) override { ++updates; }
    void observeCommand(const GuiEvent&) override {}
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void releaseFonts() override {}

    bool waiting = true;
    bool isRunning = false;
    int updates = 0;
};

TEST_F(FramesOnDemand, AScreenplayKeepsTheLoopTurningUntilItsEnd) {
    StartingRunner runner;
    engine->setDemoRunner(&runner);
    engine->runPassUnpaced();
    EXPECT_EQ(waitMs(), 0) << "waiting for its start gate, it looks in every pass";
    runner.waiting = false;
    runner.isRunning = true;
    EXPECT_EQ(waitMs(), 0);
    const int before = engine->frames;
    engine->runPassUnpaced();
    engine->runPassUnpaced();
    EXPECT_EQ(engine->frames - before, 2) << "a running screenplay is drawn in every pass";
    runner.isRunning = false;
    settle();
    EXPECT_EQ(waitMs(), -1) << "after its end the program idles";
    engine->setDemoRunner(nullptr);
}

// Input faster than frames, as typed at full speed: every queued event is handled, one per
// pass, but while more input is queued a frame is drawn only once per frame period; the pass
// that empties the queue draws.
TEST_F(FramesOnDemand, QueuedInputIsHandledEveryPassAndDrawnOncePerFramePeriod) {
    auto* text = root->addChild(new GuiTextCtrl(SDL_Rect{20, 20, 300, 26}));
    root->setFocus(text);
    settle();
    const int keys = 40;
    for (int i = 0; i < keys; ++i) {
        SDL_Event e = textInput(windowId(), "a");
        SDL_PushEvent(&e);
    }
    const int before = engine->frames;
    int passes = 0;
    int framesBeforeLast = 0;
    while (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) && passes < 2 * keys) {
        framesBeforeLast = engine->frames;
        clock.advance(4);
        engine->runPassUnpaced();
        ++passes;
    }
    EXPECT_EQ(passes, keys) << "one event per pass";
    std::string value;
    EXPECT_TRUE(text->getValueText(value));
    EXPECT_EQ(value, std::string(keys, 'a'));
    const int drawn = engine->frames - before;
    EXPECT_GE(drawn, keys * 4 / 17) << "one frame per period while the input lasts";
    EXPECT_LE(drawn, keys * 4 / 16 + 1);
    EXPECT_EQ(engine->frames, framesBeforeLast + 1) << "the last key is shown at once";

    // In virtual time every pass draws, queued input or not, as a screenplay's pictures may
    // depend on it (here without frames on demand, so that each pass wants its frame).
    engine->setFramesOnDemand(false);
    engine->setVirtualTime(true);
    for (int i = 0; i < 3; ++i) {
        SDL_Event e = textInput(windowId(), "b");
        SDL_PushEvent(&e);
    }
    for (int i = 0; i < 3; ++i) {
        const int frames = engine->frames;
        engine->runPassUnpaced();
        EXPECT_EQ(engine->frames, frames + 1) << i;
    }
    engine->setVirtualTime(false);
}

TEST_F(FramesOnDemand, VirtualTimeNeverWaitsForEvents) {
    settle();
    EXPECT_EQ(waitMs(), -1);
    engine->setVirtualTime(true);  // the virtual clock replaces the hand-driven one
    EXPECT_EQ(engine->idleWaitMs(GuiClock::now()), 0) << "its clock moves only from pass to pass";
    engine->setVirtualTime(false);
}

TEST_F(FramesOnDemand, WithoutThemEveryPassDrawsAsBefore) {
    engine->setFramesOnDemand(false);
    EXPECT_EQ(waitMs(), 0);
    EXPECT_EQ(idleFor(300), 3);
}

}  // namespace
