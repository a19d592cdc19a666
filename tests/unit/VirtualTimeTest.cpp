// Virtual time: the clock moves by exactly 1/60 s per pass of the real main loop, so what a
// screenplay does takes a number of passes that follows from its times alone.

#include <gtest/gtest.h>

#include <functional>

#include "RunnerTestSupport.h"
#include "controls/GuiButton.h"
#include "engine/GuiVirtualClock.h"

using namespace testing_support;
using State = GuiDemoRunner::State;

namespace {

TEST(GuiVirtualClock, SixtyPassesAreOneSecondReadInWholeMilliseconds) {
    GuiVirtualClock::start();
    EXPECT_EQ(GuiClock::now(), 0u);
    const Uint32 expected[] = {16, 33, 50, 66, 83, 100};
    for (Uint32 ms : expected) {
        GuiVirtualClock::advance();
        EXPECT_EQ(GuiClock::now(), ms);
    }
    for (int i = 6; i < 60; ++i) {
        GuiVirtualClock::advance();
    }
    EXPECT_EQ(GuiClock::now(), 1000u);
    GuiVirtualClock::start();
    EXPECT_EQ(GuiClock::now(), 0u) << "every start begins at 0";
    GuiVirtualClock::stop();
    EXPECT_FALSE(GuiVirtualClock::running());
}

// The engine's own loop, pass by pass, with a runner attached and the clock virtual.
class VirtualTimeTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        probe = root->addChild(new ProbeControl(7, 0, 0, windowW, windowH, "probe"));
        engine->setVirtualTime(true);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        engine->beginRun();
    }
    void TearDown() override {
        WindowTest::TearDown();
        runner.reset();
    }
    void load(const std::string& text) { ASSERT_TRUE(runner->loadFromString(text)) << runner->error(); }
    // Runs passes until done() holds; the number of passes it took, or -1 at the limit.
    int passesUntil(const std::function<bool()>& done, int limit = 1000) {
        for (int n = 1; n <= limit; ++n) {
            engine->runPass();
            if (done()) {
                return n;
            }
        }
        return -1;
    }

    ProbeControl* probe = nullptr;
    std::unique_ptr<GuiDemoRunner> runner;
};

TEST_F(VirtualTimeTest, EveryPassOfTheLoopIsOneSixtiethOfASecond) {
    load("wait 5");
    const Uint32 before = GuiClock::now();
    for (int i = 0; i < 120; ++i) {
        engine->runPass();
    }
    EXPECT_EQ(GuiClock::now() - before, 2000u);
}

TEST_F(VirtualTimeTest, AGlideTakesItsDurationInPasses) {
    load("move 0 0 0\nmove 399 299 0.5\nfinish");
    ASSERT_GT(passesUntil([&] { return probe->lastMotion.x == 0 && probe->lastMotion.y == 0; }), 0);
    // The glide starts in the pass that delivered the first move; 30 passes (0.5 s) later the
    // pointer is on its target, and the next pass delivers that motion.
    EXPECT_EQ(passesUntil([&] { return probe->lastMotion.x == 399 && probe->lastMotion.y == 299; }), 31);
}

TEST_F(VirtualTimeTest, AWaitValueTimesOutAfterItsSecondsInPasses) {
    root->addChild(new ValueControl(0, 0, "wert", "alt"));
    load("wait_value wert neu 1\nfinish");
    // Started in the first pass, it fails 60 passes (one second) later.
    EXPECT_EQ(
        passesUntil([&] { return runner->state() != State::Running && runner->state() != State::Idle; }), 61);
    EXPECT_EQ(runner->state(), State::Failed);
    EXPECT_EQ(runner->error(), "Zeile 1: Zeitüberschreitung: \"wert\" hat \"alt\" statt \"neu\"");
}

// An auto-repeat button held for exactly one second: pressed in pass P, it repeats once
// 400 ms have passed (pass P + 24) and then every 60 ms, which at 16 or 17 ms a pass is every
// fourth pass (P + 28, ..., P + 60); the release comes after pass P + 60. Ten repeats, and
// the release itself adds no click.
TEST_F(VirtualTimeTest, AnAutoRepeatButtonHeldOneSecondRepeatsTenTimes) {
    auto* button =
        root->addChild(new GuiButton(nullptr, 5001, 100, 100, 80, 30, SDL_Color{200, 200, 200, 255}, "Zähler",
                                     nullptr, GUI_BUTTON_FLAG_AUTOREPEAT));
    button->setName("zaehler");
    load("move_to zaehler 0\nmouse_down\nwait 1\nmouse_up\nfinish");
    ASSERT_GT(passesUntil([&] { return runner->state() == State::Finished; }), 0);
    int repeats = 0;
    for (const GuiCommandPayload& cmd : engine->commands) {
        repeats += cmd.cmd_id == GUI_CMD_BUTTON && cmd.source_id == 5001 ? 1 : 0;
    }
    EXPECT_EQ(repeats, 10);
}

}  // namespace
