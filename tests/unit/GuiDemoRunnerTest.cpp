// Playing screenplays headless: glides, clicks, waits and their time-outs, value texts,
// command observation, real input and the end of a run, all in runner time driven by a
// hand-moved clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "RunnerTestSupport.h"
#include "engine/GuiVideoDriver.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuItem.h"
#include "engine/GuiDraw.h"
#include "menus/GuiStatusBar.h"
#include "views/GuiListCtrl.h"
#include "views/GuiTreeListCtrl.h"

using namespace testing_support;
using State = GuiDemoRunner::State;

namespace {

// The shared runner fixture, used without changes.
class GuiDemoRunnerTest : public RunnerTest {};

TEST_F(GuiDemoRunnerTest, AnEmptyScreenplayFinishesAtTheFirstUpdateWithoutQuitting) {
    // The runner stays Idle until the first pass, which finds no steps and finishes.
    load("# nichts\n");
    EXPECT_EQ(runner->state(), State::Idle);
    pass();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_FALSE(engine->mQuitRequest) << "only finish ends the program";
}

TEST_F(GuiDemoRunnerTest, HeadlessTheEndOfTheStepsEndsTheProgram) {
    // Headless mode is a global switch. It is set only around the single pass and reset before the
    // checks, so it does not leak into later tests.
    GuiSetHeadless(true);
    load("scene Letzte");
    pass();
    GuiSetHeadless(false);
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_TRUE(engine->mQuitRequest) << "nobody could close the window";
}

TEST_F(GuiDemoRunnerTest, FinishEndsTheRunAndAsksToQuit) {
    load("wait 0\nfinish\nscene nie");
    // finish ends the run in the first pass, so "scene nie" never runs.
    pass();
    EXPECT_EQ(runner->state(), State::Finished);
    EXPECT_TRUE(engine->mQuitRequest);
}

TEST_F(GuiDemoRunnerTest, AGlideEasesWithSmoothstepAndEndsExactlyOnTheTarget) {
    // The pointer starts at the window centre (200, 150).
    load("move 100 50 1\nfinish");
    pass();  // start: progress 0
    for (int i = 0; i < 10; ++i) {
        pass(50);
    }
    // drain lets the queued motion events reach the probe before its last motion is read.
    drain();
    // After 0.5 s, smoothstep gives 0.5, so x = 200 − 100 × 0.5 = 150 and y = 150 − 100 × 0.5 =
    // 100.
    EXPECT_EQ(probe->lastMotion.x, 150) << "smoothstep(0.5) is 0.5";
    EXPECT_EQ(probe->lastMotion.y, 100);
    pass(50);
    drain();
    // p = 0.55: e = 0.3025 * 1.9 = 0.57475
    EXPECT_EQ(probe->lastMotion.x, 143);
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished);
    // The final pass sets the pointer exactly on the target, not on a rounded eased point.
    EXPECT_EQ(probe->lastMotion.x, 100);
    EXPECT_EQ(probe->lastMotion.y, 50);
    const SDL_Event* motion = probe->last(SDL_MOUSEMOTION);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->motion.windowID, windowId());
    // The motion names the runner's window and carries no held buttons.
    EXPECT_EQ(motion->motion.state, 0u);
}

TEST_F(GuiDemoRunnerTest, AStalledFrameAdvancesRunnerTimeBy50MsOnly) {
    load("move 100 50 1\nfinish");
    pass();
    // A 1000 ms gap between frames counts as only 50 ms of runner time.
    pass(1000);
    drain();
    // p = 0.05: e = 0.0025 * 2.9 = 0.00725, so the pointer moved by less than a pixel.
    EXPECT_EQ(probe->lastMotion.x, 199);
    // y = 150 − 0.725 = 149.275, which rounds to 149; x = 199.275 rounds to 199 in the same way.
    EXPECT_EQ(probe->lastMotion.y, 149);
}

TEST_F(GuiDemoRunnerTest, GlideDurationFollowsMouseSpeedWithinItsBoundsAndTheShowSpeed) {
    const struct {
        const char* play;
        double speed;
        int xAfter250ms;  // pointer x after 0.25 s of a glide from 200 to 100
    } cases[] = {
        {"move 100 150", 1, 150},                   // 100 px at 500 px/s = 0.2 s, raised to 0.5 s
        {"mouse_speed 100\nmove 100 150", 1, 184},  // 1 s: p = 0.25, e = 0.15625
        {"mouse_speed 10\nmove 100 150", 1, 196},   // 10 s, cut to 2 s: p = 0.125
        {"mouse_speed 100\nmove 100 150", 2, 150},  // 1 s at double speed
        {"move 100 150 0.5", 1, 150},               // an explicit duration is taken as it is
        {"move 100 150 1", 4, 100},                 // and divided by the show speed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        // Every run begins with the pointer at the window centre.
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(c.play);
        // The speed is set after loading and before the first pass, so it applies from the start.
        runner->setSpeed(c.speed);
        pass();  // mouse_speed, if any, and the start of the glide
        for (int i = 0; i < 5; ++i) {
            pass(50);
        }
        drain();
        EXPECT_EQ(probe->lastMotion.x, c.xAfter250ms);
        playToEnd();
        drain();
        // Whatever the duration or speed, the glide ends exactly on x = 100.
        EXPECT_EQ(probe->lastMotion.x, 100);
    }
}

TEST_F(GuiDemoRunnerTest, AClickHoldsTheButtonFor120MsOfRunnerTime) {
    for (double speed : {1.0, 2.0}) {
        SCOPED_TRACE(speed);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load("click\nwait_command button probe 0\nfinish");
        runner->setSpeed(speed);
        // Cleared so that only this click's command is counted below.
        engine->commands.clear();
        pass();
        drain();
        ASSERT_TRUE(probe->pressed);
        // 120 ms of runner time in wall milliseconds at this speed: 120 at speed 1, 60 at speed 2.
        const Uint32 hold = static_cast<Uint32>(120 / speed);
        // Passes until 10 ms short of the hold. On each of them the button must still be down.
        while (runner->running() && GuiClock::now() - probe->pressedAt < hold - 10) {
            pass();
            drain();
            EXPECT_TRUE(probe->pressed) << "released too early";
        }
        playToEnd();
        EXPECT_EQ(runner->state(), State::Finished) << runner->error();
        EXPECT_FALSE(probe->pressed);
        EXPECT_GE(probe->releasedAt - probe->pressedAt, hold);
        // One pass for the float sum to reach the hold, one for the loop to deliver the release.
        EXPECT_LE(probe->releasedAt - probe->pressedAt, hold + 30);
        // Exactly one button command, from the click's release.
        ASSERT_EQ(engine->commands.size(), 1u);
        EXPECT_EQ(engine->commands[0].cmd_id, GUI_CMD_BUTTON);
        const SDL_Event* down = probe->last(SDL_MOUSEBUTTONDOWN);
        // With no move, the click lands at the pointer's starting point, the window centre.
        EXPECT_EQ(down->button.x, 200);
        EXPECT_EQ(down->button.y, 150);
        EXPECT_EQ(down->button.clicks, 1);
        EXPECT_EQ(down->button.button, SDL_BUTTON_LEFT);
    }
}

TEST_F(GuiDemoRunnerTest, ClicksInARowAtOnePointCountAsADoubleClick) {
    const struct {
        const char* play;
        // Each press and its release must report the same click count.
        std::vector<int> clicks;  // what each press and its release report
    } cases[] = {
        {"move 20 20 0\nclick\nclick\nclick\nfinish", {1, 2, 3}},
        {"move 20 20 0\nclick\nwait 0.5\nclick\nfinish", {1, 1}},
        {"move 20 20 0\nclick\nmove 21 20 0\nclick\nfinish", {1, 1}},
        {"move 20 20 0\nclick\nclick right\nclick\nfinish", {1, 1, 1}},
        {"move 20 20 0\nclick\nmouse_down\nmouse_up\nclick\nfinish", {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        // Cleared so only this case's presses and releases are counted.
        probe->events.clear();
        load(c.play);
        playToEnd();
        drain();
        ASSERT_EQ(runner->state(), State::Finished) << runner->error();
        std::vector<int> downs;
        std::vector<int> ups;
        for (const SDL_Event& e : probe->events) {
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                downs.push_back(e.button.clicks);
            } else if (e.type == SDL_MOUSEBUTTONUP) {
                ups.push_back(e.button.clicks);
            }
        }
        EXPECT_EQ(downs, c.clicks);
        EXPECT_EQ(ups, c.clicks);
    }
}

TEST_F(GuiDemoRunnerTest, InstantStepsChainInOneUpdateUntilAnEventIsPending) {
    // wait 0, a wait_window for a window already open, and scene Eins all finish in the first
    // pass. The move injects a motion, and the chain stops before scene Zwei.
    load("wait 0\nwait_window Test 0\nscene Eins\nmove 10 10 0\nscene Zwei\nfinish");
    pass();
    EXPECT_EQ(runner->sceneTitle(), "Eins") << "the move's motion event is still pending";
    // Exactly one injected event is waiting: the move's motion.
    EXPECT_EQ(engine->m_injected.size(), 1u);
    // The second pass delivers that motion and runs the rest, up to finish.
    pass();
    EXPECT_EQ(runner->state(), State::Finished);
}

// The window system answers what a step did (a dialog it opened takes the focus) after the
// step's own events: the answer is handled before the next step acts...
TEST_F(GuiDemoRunnerTest, AWindowSystemAnswerIsHandledBeforeTheNextStepActs) {
    // The probe takes the focus so the key events land on it.
    root->setFocus(probe);
    load("key a\nkey b\nfinish");
    // Passes until the first key press arrives, at most 10, so the focus loss is pushed between
    // the two key steps.
    for (int i = 0; i < 10 && probe->count(SDL_KEYDOWN) == 0; ++i) {
        pass();
    }
    ASSERT_EQ(probe->count(SDL_KEYDOWN), 1);
    SDL_Event focusLost = windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_LOST);
    // A real event pushed into SDL's queue, standing in for the window system's answer.
    SDL_PushEvent(&focusLost);
    playToEnd();
    drain();
    std::vector<Uint32> order;
    for (const SDL_Event& e : probe->events) {
        if (e.type == SDL_WINDOWEVENT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_b)) {
            order.push_back(e.type);
        }
    }
    // The window event must come before the b key press.
    EXPECT_EQ(order, (std::vector<Uint32>{SDL_WINDOWEVENT, SDL_KEYDOWN}));
}

// ...and does not wait behind a step that injects input in every pass.
TEST_F(GuiDemoRunnerTest, AWindowSystemAnswerDoesNotWaitBehindAGlide) {
    load("move 300 200 1\nfinish");
    for (int i = 0; i < 20; ++i) {
        pass();
    }
    // More than five motions show the glide is well under way.
    ASSERT_GT(probe->count(SDL_MOUSEMOTION), 5);
    SDL_Event focusLost = windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_LOST);
    SDL_PushEvent(&focusLost);
    pass();
    // After a single pass the window event is the last thing the probe saw, so it was not held
    // back behind the glide's motions.
    EXPECT_EQ(probe->events.back().type, SDL_WINDOWEVENT);
}

TEST_F(GuiDemoRunnerTest, WaitIsScaledBySpeedButTimeOutsAreNot) {
    runner->setSpeed(2);
    load("wait 1\nscene Danach\nwait_window Fehlt 1");
    pass();
    for (int i = 0; i < 9; ++i) {
        pass(50);
    }
    EXPECT_TRUE(runner->sceneTitle().empty()) << "0.45 s of 0.5 s";
    pass(50);
    pass(50);
    EXPECT_EQ(runner->sceneTitle(), "Danach");
    for (int i = 0; i < 18; ++i) {
        pass(50);
    }
    // The 18 passes since the scene add up to 0.9 s, still inside the time-out.
    EXPECT_EQ(runner->state(), State::Running) << "at most 0.95 s of a 1 s time-out";
    for (int i = 0; i < 3; ++i) {
        pass(50);
    }
    // Three more passes take it past 1 s, so the wait_window fails.
    EXPECT_EQ(runner->state(), State::Failed);
    EXPECT_EQ(runner->error(), "Zeile 3: Zeitüberschreitung bei Öffnen von Fenster \"Fehlt\"");
}

TEST_F(GuiDemoRunnerTest, RunTimeFailuresNameTheLineAndEndTheProgram) {
    const struct {
        const char* play;
        const char* error;
    } cases[] = {
        {"# a\n\nwait_window Fehlt 0", "Zeile 3: Zeitüberschreitung bei Öffnen von Fenster \"Fehlt\""},
        {"wait_window_closed Test 0", "Zeile 1: Zeitüberschreitung bei Schließen von Fenster \"Test\""},
        {"window Fehlt", "Zeile 1: Fenster \"Fehlt\" nicht gefunden"},
        {"wait_command button 0", "Zeile 1: Zeitüberschreitung beim Warten auf Kommando button"},
        {"wait_value fehlt 1 5", "Zeile 1: Control \"fehlt\" nicht gefunden"},
        {"expect probe 1", "Zeile 1: Control \"probe\" hat keinen Wert"},
        {"expect probe.teil 1", "Zeile 1: Control \"probe.teil\" hat keinen Wert"},
        {"set fehlt.teil 1", "Zeile 1: Control \"fehlt.teil\" nicht gefunden"},
        {"expect box \"b c\"", "Zeile 1: \"box\" hat \"a\" statt \"b c\""},
        {"set box verboten", "Zeile 1: ungültiger Wert \"verboten\" für Control \"box\""},
        {"wait_value box b 0", "Zeile 1: Zeitüberschreitung: \"box\" hat \"a\" statt \"b\""},
        {"move_to fehlt", "Zeile 1: Control \"fehlt\" nicht gefunden"},
    };
    // One value control named box with value "a", shared by every case.
    root->addChild(new ValueControl(10, 10, "box", "a"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        LogCapture log;
        // Reset so each case must raise its own quit request.
        engine->mQuitRequest = false;
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(c.play);
        pass();
        EXPECT_EQ(runner->state(), State::Failed);
        EXPECT_EQ(runner->error(), c.error);
        // Each failure is also logged, with the "Demo-Fehler in " prefix before the message.
        EXPECT_TRUE(log.contains(std::string("Demo-Fehler in ") + c.error));
        EXPECT_TRUE(engine->mQuitRequest);
    }
}

TEST_F(GuiDemoRunnerTest, WaitValueWaitsForTheValueAndSetAndExpectUseParts) {
    // The box starts as "alt", so the wait_value waits.
    auto* box = root->addChild(new ValueControl(10, 10, "box", "alt"));
    // A named part of the box, reached as box.farbe.
    box->keyed["farbe"] = "blau";
    // A control whose own name contains a dot is still found by its full name.
    auto* dotted = root->addChild(new ValueControl(60, 10, "a.b", "ganz"));
    load(
        "wait_value box neu 1\nset box.farbe rot\nexpect box.farbe rot\nexpect a.b ganz\n"
        "set box \"zwei Wörter\"\nexpect box \"zwei Wörter\"\nfinish");
    pass();
    pass(50);
    // The value is still "alt" after 50 ms, so the runner keeps waiting.
    EXPECT_EQ(runner->state(), State::Running);
    box->value = "neu";
    // The next pass sees "neu" and runs the remaining steps in the same pass.
    pass(50);
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
    EXPECT_EQ(box->keyed["farbe"], "rot");
    // A quoted value with a space is set as one text.
    EXPECT_EQ(box->value, "zwei Wörter");
    EXPECT_EQ(dotted->value, "ganz");
}

TEST_F(GuiDemoRunnerTest, WaitCommandSeesCommandsSinceTheLastInputStep) {
    const struct {
        const char* play;
        bool passes;
    } cases[] = {
        {"click\nwait_command button 1", true},
        {"click\nwait_command button probe 1", true},
        {"click\nwait_command 1000 probe 1", true},
        {"click\nwait_command button anderer 0.2", false},
        {"click\nwait 0.3\nmouse_up\nwait_command button 0", true},
        {"click\nkey a\nwait_command button 0.2", false},
        {"click\ntype x\nwait_command button 0.2", false},
        {"click\nwheel 1\nwait_command button 0.2", false},
        {"click\nset box 2\nwait_command button 0.2", false},
        {"click\nmouse_down\nwait_command button 0.2", false},
        {"click\nexpect box 1\nmove 5 5 0\nwait_command button 0.2", true},
    };
    // Placed away from the window centre so the click hits the probe, not the box.
    root->addChild(new ValueControl(300, 250, "box", "1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(c.play);
        playToEnd();
        drain();
        EXPECT_EQ(runner->state(), c.passes ? State::Finished : State::Failed) << runner->error();
        // Put back because the set case changes the box's value.
        root->findByName("box")->setValueText("1");
        // Leave no button down for the next case.
        probe->pressed = false;
    }
}

TEST_F(GuiDemoRunnerTest, CommandsAreObservedOnlyWhileRunningAndByTheirSourceName) {
    load("wait_command 1234 1\nwait_command 55 \"\" 1\nfinish");
    // Sent while the runner is still Idle; this command must not satisfy the first wait.
    root->dispatchCommand(1234, 0, 0, probe);  // before the run: not observed
    pass();
    pass();
    // Two passes later the first wait is still running, so the early command was not recorded.
    EXPECT_EQ(runner->state(), State::Running);
    root->dispatchCommand(1234, 0, 0, probe);
    pass();
    // A command without source comes from the window itself, which has no name.
    root->dispatchCommand(55, 0, 0, nullptr);
    pass();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
}

// Answers for its items like a menu: a command is known by the item that carries its id.
class ItemSource : public ProbeControl {
public:
    using ProbeControl::ProbeControl;
    // Starts from the control's own name and replaces it with the name of a matching item. If
    // several items share the id, the last one wins.
    std::string commandSourceName(int sourceId) const override {
        std::string name = mName;
        for (const auto& [id, itemName] : items) {
            if (id == sourceId) {
                name = itemName;
            }
        }
        return name;
    }
    // Pairs of command source id and item name.
    std::vector<std::pair<int, std::string>> items;
};

TEST_F(GuiDemoRunnerTest, CommandsOfAMenuAreKnownByTheItemName) {
    auto* menu = root->addChild(new ItemSource(-1, 300, 0, 50, 50, "file_menu"));
    menu->items = {{257, "file_new"}, {258, "file_open"}};
    const struct {
        const char* play;
        int sourceId;
        bool passes;
    } cases[] = {
        {"wait_command menu file_new 0", 257, true},   {"wait_command menu file_open 0", 257, false},
        {"wait_command menu file_menu 0", 257, false}, {"wait_command menu file_menu 0", 999, true},
        {"wait_command 1001 file_open 0", 258, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        // The leading wait keeps the run going, so the command dispatched after the first pass
        // counts as a command during the run.
        load(std::string("wait 0.1\n") + c.play);
        pass();
        root->dispatchCommand(GUI_CMD_MENU, c.sourceId, 0, menu);
        playToEnd();
        EXPECT_EQ(runner->state(), c.passes ? State::Finished : State::Failed) << runner->error();
    }
}

TEST_F(GuiDemoRunnerTest, AMenuCommandCarriesTheNameOfItsItem) {
    auto* menu =
        new GuiMenu(nullptr, -1, 300, 0, 80, 0, SDL_Color{220, 220, 220, 255}, "Datei", GuiDefaultFont);
    menu->setName("file");
    // setName returns the item, so it can be passed straight to addItem.
    menu->addItem((new GuiMenuItem(257, "&Neu"))->setName("file_new"));
    menu->addItem(new GuiMenuItem(258, "Ohne Namen"));
    menu->addItem(nullptr);
    root->addChild(menu);
    EXPECT_EQ(menu->commandSourceName(257), "file_new");
    EXPECT_EQ(menu->commandSourceName(258), "") << "an item without name";
    // The null item added above does not disturb the lookup by id.
    EXPECT_EQ(menu->commandSourceName(999), "file") << "no item: the menu's own name";
    load("wait 0.1\nwait_command menu file_new 0\nfinish");
    pass();
    root->dispatchCommand(GUI_CMD_MENU, 257, 0, menu);
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
}

TEST_F(GuiDemoRunnerTest, MoveToGlidesToTheClickPointOfAControlOrPart) {
    // A part of the probe in window coordinates; its click point is its centre, (310, 205).
    probe->parts["teil"] = SDL_Rect{300, 200, 20, 10};
    // The box is 40 × 20 at (20, 30), so its click point is (40, 40).
    root->addChild(new ValueControl(20, 30, "box", "x"));  // 40 x 20
    // A part is named on its own, without the probe's name in front.
    load("move_to box 0\nclick\nmove_to teil 0.2\nfinish");
    playToEnd();
    drain();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
    EXPECT_EQ(probe->lastMotion.x, 310);
    EXPECT_EQ(probe->lastMotion.y, 205);
    // The click went to the box's centre, which the probe does not see: the box is on top.
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONDOWN), 0);
}

// Every centre is checked before any glide. verdeckt's centre (40, 40) lies under deckel at (10,
// 20, 100, 100). draussen's centre x of 520 is outside the 400-pixel width. unten's centre (220,
// 260) lies inside the popup, which spans 180–240 by 240–280.
TEST_F(GuiDemoRunnerTest, MoveToACoveredOrOutsideControlNamesWhatIsHit) {
    root->addChild(new ValueControl(20, 30, "verdeckt", "x"));
    root->addChild(new ProbeControl(-1, 10, 20, 100, 100, "deckel"));
    root->addChild(new ValueControl(500, 30, "draussen", "x"));
    root->addChild(new ValueControl(200, 250, "unten", "x"));
    // An unnamed popup, so the message names the class and says a popup is open.
    root->openPopup(new ProbeControl(-1, 180, 240, 60, 40, ""));
    const struct {
        const char* target;
        const char* error;
    } cases[] = {
        {"verdeckt",
         "Zeile 1: Control \"verdeckt\" nicht erreichbar (Mitte 40,40 trifft ProbeControl \"deckel\")"},
        {"draussen",
         "Zeile 1: Control \"draussen\" nicht erreichbar (Mitte 520,40 liegt außerhalb des Fensters)"},
        {"unten",
         "Zeile 1: Control \"unten\" nicht erreichbar (Mitte 220,260 trifft ProbeControl, offenes Popup)"},
    };
    for (const auto& c : cases) {
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(std::string("move_to ") + c.target);
        pass();
        EXPECT_EQ(runner->state(), State::Failed);
        EXPECT_EQ(runner->error(), c.error);
    }
}

TEST_F(GuiDemoRunnerTest, InputStepsInjectTheirEvents) {
    // The steps run in order: the right click at (30, 40) gives the probe the focus that the key,
    // text and wheel steps then use.
    load("move 30 40 0\nclick right\nwheel -3\nkey ctrl+shift+s\ntype \"Grüße\"\nfinish");
    playToEnd();
    drain();
    ASSERT_EQ(runner->state(), State::Finished) << runner->error();
    const SDL_Event* down = probe->last(SDL_MOUSEBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(down->button.x, 30);
    EXPECT_EQ(down->button.y, 40);
    EXPECT_EQ(down->button.state, SDL_PRESSED);
    const SDL_Event* up = probe->last(SDL_MOUSEBUTTONUP);
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->button.button, SDL_BUTTON_RIGHT);
    EXPECT_EQ(up->button.state, SDL_RELEASED);

    // Key and text events go to the focused control: the probe, which the click focused.
    const SDL_Event* keyDown = probe->last(SDL_KEYDOWN);
    ASSERT_NE(keyDown, nullptr);
    EXPECT_EQ(keyDown->key.keysym.sym, SDLK_s);
    EXPECT_EQ(keyDown->key.keysym.scancode, SDL_SCANCODE_S);
    EXPECT_EQ(keyDown->key.keysym.mod, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(keyDown->key.windowID, windowId());
    const SDL_Event* keyUp = probe->last(SDL_KEYUP);
    ASSERT_NE(keyUp, nullptr);
    EXPECT_EQ(keyUp->key.state, SDL_RELEASED);
    const SDL_Event* text = probe->last(SDL_TEXTINPUT);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text.text, "Grüße");
    // key sends only key events and type sends one text event, so the text count stays at 1.
    EXPECT_EQ(probe->count(SDL_TEXTINPUT), 1) << "key makes no text event";

    // The wheel goes to the focused control too (the probe does not take the wheel itself).
    const SDL_Event* wheel = probe->last(SDL_MOUSEWHEEL);
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->wheel.y, -3);
    EXPECT_EQ(wheel->wheel.x, 0);
    // The wheel steps vertically; its event carries the pointer's position.
    EXPECT_EQ(wheel->wheel.direction, static_cast<Uint32>(SDL_MOUSEWHEEL_NORMAL));
    EXPECT_EQ(wheel->wheel.mouseX, 30);
    EXPECT_EQ(wheel->wheel.mouseY, 40);
}

TEST_F(GuiDemoRunnerTest, StopReleasesHeldButtons) {
    // Both buttons stay down through the glide and until finish.
    load("mouse_down\nmouse_down right\nmove 50 60 0.1\nfinish");
    playToEnd();
    drain();
    EXPECT_EQ(runner->state(), State::Finished);
    const SDL_Event* motion = probe->last(SDL_MOUSEMOTION);
    ASSERT_NE(motion, nullptr);
    EXPECT_EQ(motion->motion.state, SDL_BUTTON_LMASK | SDL_BUTTON_RMASK) << "a drag carries the held buttons";
    // Two releases, one for each held button, both at the pointer's last position.
    ASSERT_EQ(probe->count(SDL_MOUSEBUTTONUP), 2);
    int upButtons[2] = {0, 0};
    int i = 0;
    for (const SDL_Event& e : probe->events) {
        if (e.type == SDL_MOUSEBUTTONUP) {
            upButtons[i++] = e.button.button;
            EXPECT_EQ(e.button.x, 50);
            EXPECT_EQ(e.button.y, 60);
        }
    }
    EXPECT_EQ(upButtons[0], SDL_BUTTON_LEFT) << "released in button order";
    EXPECT_EQ(upButtons[1], SDL_BUTTON_RIGHT);
}

TEST_F(GuiDemoRunnerTest, AFailureReleasesHeldButtonsToo) {
    load("mouse_down\nexpect probe 1");
    playToEnd();
    drain();
    EXPECT_EQ(runner->state(), State::Failed);
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONUP), 1);
}

TEST_F(GuiDemoRunnerTest, RealKeyOrButtonPressInterruptsAndStillReachesTheProgram) {
    for (Uint32 type : {Uint32(SDL_KEYDOWN), Uint32(SDL_MOUSEBUTTONDOWN)}) {
        SCOPED_TRACE(type);
        LogCapture log;
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        // mouse_down holds a button so that the release after the interruption can be checked.
        // wait 10 keeps the run going.
        load("mouse_down\nwait 10\nfinish");
        pass();
        drain();
        ASSERT_TRUE(runner->running());
        // Cleared so that only the real press is looked for below.
        engine->rawTypes.clear();
        SDL_Event real = type == SDL_KEYDOWN ? keyDown(windowId(), SDLK_x) : mouseDown(windowId(), 5, 5);
        SDL_PushEvent(&real);
        // The real press is handled in this pass and stops the run as Interrupted.
        pass();
        EXPECT_EQ(runner->state(), State::Interrupted);
        EXPECT_TRUE(log.contains("Demo durch Benutzereingabe unterbrochen"));
        EXPECT_NE(std::find(engine->rawTypes.begin(), engine->rawTypes.end(), type), engine->rawTypes.end())
            << "the real press takes effect";
        EXPECT_FALSE(engine->mQuitRequest) << "the user goes on";
        drain();
        EXPECT_GE(probe->count(SDL_MOUSEBUTTONUP), 1) << "the held button is released";
        // After the interruption the runner accepts every real event.
        SDL_Event motion = mouseMotion(windowId(), 9, 9);
        EXPECT_TRUE(runner->acceptRealEvent(motion));
        // Cleared so the second event type starts with a clean probe.
        probe->events.clear();
    }
}

TEST_F(GuiDemoRunnerTest, RealMouseMotionReleaseAndWheelAreDiscardedDuringARun) {
    load("wait 10\nfinish");
    const SDL_Event motion = mouseMotion(windowId(), 9, 9);
    // Before the first pass the runner accepts every real event.
    EXPECT_TRUE(runner->acceptRealEvent(motion)) << "before the run everything is accepted";
    pass();
    ASSERT_TRUE(runner->running());
    for (SDL_Event e :
         {mouseMotion(windowId(), 9, 9), mouseUp(windowId(), 9, 9), mouseWheel(windowId(), 9, 9, 1)}) {
        engine->rawTypes.clear();
        SDL_PushEvent(&e);
        pass();
        EXPECT_TRUE(engine->rawTypes.empty()) << e.type;
    }
    SDL_Event keyUp = keyDown(windowId(), SDLK_x);
    // A key release built from the press helper by changing its type.
    keyUp.type = SDL_KEYUP;
    EXPECT_TRUE(runner->acceptRealEvent(keyUp));
    SDL_Event text = textInput(windowId(), "x");
    EXPECT_TRUE(runner->acceptRealEvent(text));
    // A key release and text input are accepted and do not interrupt the run.
    EXPECT_EQ(runner->state(), State::Running);
}

TEST_F(GuiDemoRunnerTest, WindowChoosesWhereValuesAreReadAndEventsGo) {
    // A hidden second window at screen (500, 100), 200 × 100, whose contents the window step makes
    // current.
    AppWindow* second = engine->createAppWindow(engine.get(), "Zweit", 500, 100, 200, 100, SDL_WINDOW_HIDDEN,
                                                SDL_Color{200, 200, 200, 255});
    ASSERT_NE(second, nullptr);
    auto* there = second->main_window->addChild(new ProbeControl(1, 0, 0, 200, 100, "dort"));
    second->main_window->addChild(new ValueControl(0, 0, "nur_dort", "ja"));
    // After window Zweit, expect, move and click all act in the second window.
    load("window Zweit\nexpect nur_dort ja\nmove 10 50 0\nclick\nwait_command button dort 0\nfinish");
    playToEnd();
    drain();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
    // Coordinates of move are relative to the current window.
    EXPECT_EQ(there->count(SDL_MOUSEBUTTONDOWN), 1);
    const SDL_Event* down = there->last(SDL_MOUSEBUTTONDOWN);
    ASSERT_NE(down, nullptr);
    EXPECT_EQ(down->button.windowID, second->id);
    EXPECT_EQ(down->button.x, 10);
    EXPECT_EQ(down->button.y, 50);
    // The main window's probe receives nothing.
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONDOWN), 0);
}

// Input for a window that has closed would vanish while the screenplay still passed.
TEST_F(GuiDemoRunnerTest, InputStepsAfterTheirWindowClosedFail) {
    // Every input step, including move and move_to, needs an open window.
    for (const char* input : {"click", "mouse_down", "mouse_up right", "key a", "type x", "wheel 1",
                              "move 1 1", "move_to dort"}) {
        AppWindow* second = engine->createAppWindow(engine.get(), "Zweit", 500, 100, 200, 100,
                                                    SDL_WINDOW_HIDDEN, SDL_Color{200, 200, 200, 255});
        ASSERT_NE(second, nullptr);
        second->main_window->addChild(new ProbeControl(1, 0, 0, 200, 100, "dort"));
        const Uint32 secondId = second->id;
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        engine->mQuitRequest = false;
        load(std::string("window Zweit\nwait 0.1\n") + input + "\nfinish");
        pass();
        engine->destroyWindow(secondId);
        playToEnd();
        EXPECT_EQ(runner->state(), State::Failed) << input;
        EXPECT_EQ(runner->error(), "Zeile 3: kein Fenster ausgewählt") << input;
        // Nothing was injected for the closed window.
        EXPECT_TRUE(engine->m_injected.empty()) << input;
        EXPECT_TRUE(engine->mQuitRequest) << input;
    }
    // None of the input went to the main window instead.
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(GuiDemoRunnerTest, AClickWhoseWindowClosesWhileHeldEndsWithoutARelease) {
    AppWindow* second = engine->createAppWindow(engine.get(), "Zweit", 500, 100, 200, 100, SDL_WINDOW_HIDDEN,
                                                SDL_Color{200, 200, 200, 255});
    ASSERT_NE(second, nullptr);
    auto* there = second->main_window->addChild(new ProbeControl(1, 0, 0, 200, 100, "dort"));
    const Uint32 secondId = second->id;
    // The click starts a hold of 120 ms of runner time.
    load("window Zweit\nmove 10 10 0\nclick\nfinish");
    // Well within the 120 ms hold.
    for (int i = 0; i < 5 && there->count(SDL_MOUSEBUTTONDOWN) == 0; ++i) {
        pass();
    }
    ASSERT_EQ(there->count(SDL_MOUSEBUTTONDOWN), 1);
    ASSERT_EQ(runner->state(), State::Running);
    engine->destroyWindow(secondId);
    playToEnd();
    // The run still finishes: the release for the vanished window is dropped, and nothing is left
    // in the injection queue.
    EXPECT_EQ(runner->state(), State::Finished) << "the press reached its window: " << runner->error();
    EXPECT_TRUE(engine->m_injected.empty());
}

TEST_F(GuiDemoRunnerTest, MovingTheWindowDuringAGlideMovesPointerStartAndTarget) {
    load("move 100 50 1\nfinish");
    pass();
    for (int i = 0; i < 10; ++i) {
        pass(50);
    }
    drain();
    // Halfway through the glide, as in the smoothstep test.
    ASSERT_EQ(probe->lastMotion.x, 150);
    SDL_SetWindowPosition(aw->window, 30, 20);
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(aw->window, &x, &y);
    ASSERT_EQ(x, 30) << "the video driver must report the new position";
    // No time passes, so only the window's move can change the pointer. In window coordinates it
    // stays put, because start and target move with the window.
    pass(0);
    drain();
    EXPECT_EQ(probe->lastMotion.x, 150) << "no jump in window coordinates";
    EXPECT_EQ(probe->lastMotion.y, 100);
    playToEnd();
    drain();
    // The glide still ends on (100, 50) in window coordinates.
    EXPECT_EQ(probe->lastMotion.x, 100);
    EXPECT_EQ(probe->lastMotion.y, 50);
}

TEST_F(GuiDemoRunnerTest, ThePointerIsRoundedOnTheScreenBeforeTheWindowPositionIsSubtracted) {
    // Window at (30, 20). The target x on the screen is −239 + 30 = −209, and the target y is 0 +
    // 20 = 20.
    SDL_SetWindowPosition(aw->window, 30, 20);
    // The run starts at the centre (230, 170) on the screen; halfway to -209 is 10.5.
    load("move -239 0 1\nfinish");
    pass();
    for (int i = 0; i < 10; ++i) {
        pass(50);
    }
    ASSERT_FALSE(engine->m_injected.empty());
    const SDL_Event& motion = engine->m_injected.back();
    ASSERT_EQ(motion.type, static_cast<Uint32>(SDL_MOUSEMOTION));
    // Halfway, x on the screen is 230 + (−209 − 230) × 0.5 = 10.5, which rounds to 11, giving 11 −
    // 30 = −19. Rounding after the subtraction would give round(−19.5) = −20. The y is 95 − 20 =
    // 75.
    EXPECT_EQ(motion.motion.x, 11 - 30) << "round(10.5) - 30, not round(10.5 - 30)";
    EXPECT_EQ(motion.motion.y, 95 - 20);
}

// The pointer may be sent absurdly far; it stays within reach of the window, in exact
// arithmetic, so the next glide still ends precisely on its target.
TEST_F(GuiDemoRunnerTest, APointerSentFarAwayComesBackExactly) {
    // Its click point is (37 + 21 / 2, 211 + 11 / 2) = (47, 216), with integer halves.
    auto* target = root->addChild(new ProbeControl(8, 37, 211, 21, 11, "ziel"));  // click point 47, 216
    const int REACH = 16384;
    const struct {
        const char* moves;
        SDL_Point after;  // the pointer after the moves, in window coordinates
    } cases[] = {
        {"move 2147483647 -2147483648 0", {windowW + REACH, -REACH}},
        {"move -2147483648 2147483647 0", {-REACH, windowH + REACH}},
        {"move 100000000 0 0", {windowW + REACH, 0}},
        {"move 100000000 0", {windowW + REACH, 0}},
        {"move 2147483647 2147483647 0\nmove -2147483648 -2147483648 0", {-REACH, -REACH}},
        {"move 5000 -3000 0", {5000, -3000}},
        {"move 12345 17 1.5", {12345, 17}},
    };
    for (const auto& c : cases) {
        // The trace line of the pause names the pointer where the moves left it.
        setenv("GUI_DEMO_TRACE", "", 1);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        unsetenv("GUI_DEMO_TRACE");
        engine->setDemoRunner(runner.get());
        target->events.clear();
        LogCapture log;
        // After the far move, the scene line logs where the pointer stands. The move_to and click
        // must then still hit the target's exact click point.
        load(std::string(c.moves) + "\nscene pause\nmove_to ziel\nclick\nwait_command button ziel 0\nfinish");
        playToEnd();
        EXPECT_EQ(runner->state(), State::Finished) << c.moves << ": " << runner->error();
        EXPECT_TRUE(log.contains(": scene pause | ")) << c.moves;
        EXPECT_TRUE(log.contains("| Cursor " + std::to_string(c.after.x) + "," + std::to_string(c.after.y) +
                                 " auf -"))
            << c.moves;
        const SDL_Event* down = target->last(SDL_MOUSEBUTTONDOWN);
        ASSERT_NE(down, nullptr) << c.moves;
        EXPECT_EQ(down->button.x, 47) << c.moves;
        EXPECT_EQ(down->button.y, 216) << c.moves;
    }
}

TEST_F(GuiDemoRunnerTest, ExtremeArgumentsStayInRange) {
    // A point at the int extremes, speeds of 1e−300 and 1e300, and a wheel of INT_MAX must all be
    // bounded; the run must finish on (10, 10).
    load(
        "move 2147483647 -2147483648 0\nclick\nmouse_speed 1e-300\nmove 0 0\nmouse_speed 1e300\n"
        "move 10 10\nwheel 2147483647\nfinish");
    pass();
    // Drawing while the pointer lies far outside the window.
    drawFrame();  // the pointer far outside the window
    playToEnd();
    drain();
    drawFrame();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
    EXPECT_EQ(probe->lastMotion.x, 10);
    // The huge wheel step is still delivered to the program.
    EXPECT_NE(std::find(engine->rawTypes.begin(), engine->rawTypes.end(), Uint32(SDL_MOUSEWHEEL)),
              engine->rawTypes.end());
}

}  // namespace

namespace {

// A screenplay checks whether a control can be used, and a click on one that cannot fails
// its line by name instead of passing silently.
TEST_F(GuiDemoRunnerTest, ADisabledControlIsCheckedByValueAndAClickOnItFails) {
    // Disabled; its value part "enabled" reads 0, and the probe's reads 1.
    auto* knob = root->addChild(new ProbeControl(8, 40, 40, 60, 20, "knopf"));
    knob->setEnabled(false);
    load("expect knopf.enabled 0\nexpect probe.enabled 1\nmove_to knopf 0\nclick\nfinish");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Failed);
    EXPECT_NE(runner->error().find("Zeile 4: Control \"knopf\" ist deaktiviert"), std::string::npos)
        << runner->error();
    EXPECT_EQ(knob->count(SDL_MOUSEBUTTONDOWN), 0);
    // The refused click does not fall through to the probe underneath.
    EXPECT_EQ(probe->count(SDL_MOUSEBUTTONDOWN), 0) << "nothing beneath it is clicked either";
}

}  // namespace

namespace {

// wait_exit: the program's end is the expected last word at that step or at the input step
// just before it, a failure anywhere else and when it does not come in time.
TEST_F(GuiDemoRunnerTest, WaitExitPassesOnlyWhenTheProgramEndsThere) {
    const struct {
        const char* play;
        int passesBeforeTheEnd;
        State state;
    } cases[] = {
        {"wait_exit 1", 3, State::Finished},
        {"key Return\nwait_exit", 0, State::Finished},  // the key that ended it
        {"wait 1\nwait_exit", 1, State::Running},       // ended while nothing asked it to
        {"wait_exit 0.5\n", 200, State::Failed},        // did not end in time
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(c.play);
        // With <= there are passesBeforeTheEnd + 1 passes. The loop stops early once the run has
        // failed.
        for (int i = 0; i <= c.passesBeforeTheEnd && runner->state() != State::Failed; ++i) {
            pass();
        }
        // Tells the runner that the program is ending now.
        runner->programEnds();
        EXPECT_EQ(runner->state(), c.state) << runner->error();
    }
    // The runner left at this point is the one from the last case, the time-out.
    EXPECT_NE(runner->error().find("Zeile 1: Zeitüberschreitung: Programm nach 0.5 s nicht beendet"),
              std::string::npos)
        << runner->error();
}

TEST_F(GuiDemoRunnerTest, WaitExitTakesATimeWithinBoundsAndEndsTheScreenplay) {
    const struct {
        const char* play;
        const char* error;
    } cases[] = {
        {"wait_exit -1", "Zeile 1: ungültige Zeit"},
        {"wait_exit 3601", "Zeile 1: Zeit zu lang"},
        {"wait_exit 1 2", "Zeile 1: falsche Anzahl Argumente für wait_exit"},
        {"wait_exit\n# nur ein Kommentar\nfinish", "Zeile 3: nach wait_exit (Zeile 1) kein weiterer Schritt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        // The fixture's runner is reused; every text must fail to load, and the check uses find
        // because messages may go on after the matched text.
        EXPECT_FALSE(runner->loadFromString(c.play));
        EXPECT_NE(runner->error().find(c.error), std::string::npos) << runner->error();
    }
}

// Status bar fields and the rows of lists and trees are checked by their number.
TEST_F(GuiDemoRunnerTest, RowsAndFieldsHaveValueTexts) {
    auto* status = root->addChild(new GuiStatusBar(nullptr, -1, GUI_COLOR_FACE, GuiDefaultFont));
    status->setName("status");
    // Two fields. "status" alone reads field 0, and status.N reads field N.
    status->setFieldCount(2);
    status->setText("Bereit", 0);
    status->setText("Zeile 3", 1);
    auto* list =
        root->addChild(new GuiListCtrl(nullptr, -1, 10, 10, 100, 60, GUI_COLOR_WHITE, GuiDefaultFont));
    list->setName("list");
    list->addItem(0, "eins");
    list->addItem(0, "zwei");
    auto* tree =
        root->addChild(new GuiTreeListCtrl(nullptr, -1, 120, 10, 150, 80, GUI_COLOR_WHITE, GuiDefaultFont));
    tree->setName("tree");
    tree->addColumn("Name", 80);
    tree->addColumn("Größe", 60);
    // addItem returns the new row's handle, which then serves as the parent of the next item; −1
    // means top level.
    const int folder = tree->addItem(-1, 0, {"Ordner", "2"});
    tree->addItem(folder, 0, {"Datei"});
    tree->addItem(-1, 0, {"Ende", "7"});
    // Collapsed, so the child is not a row and "Ende" is tree.1.
    tree->setExpanded(folder, false, false);
    load(
        "expect status Bereit\nexpect status.0 Bereit\nexpect status.1 \"Zeile 3\"\n"
        "expect list.0 eins\nexpect list.1 zwei\n"
        "expect tree.0 Ordner\nexpect tree.0.1 2\nexpect tree.1 Ende\nexpect tree.1.1 7\nfinish");
    playToEnd();
    EXPECT_EQ(runner->state(), State::Finished) << runner->error();
    for (const char* missing :
         {"status.2", "list.2", "tree.2", "tree.0.2", "list.0.0", "list.-1", "list.1x"}) {
        SCOPED_TRACE(missing);
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
        load(std::string("expect ") + missing + " x");
        playToEnd();
        EXPECT_NE(runner->error().find("hat keinen Wert"), std::string::npos) << runner->error();
    }
}

}  // namespace
