// Recording from real input: what the recorder names, what it keeps from the program, and
// the round trip: a session recorded from events is read back and replayed by the runner,
// which leaves every control as the session left it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "RunnerTestSupport.h"
#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiSlider.h"
#include "menus/GuiMenu.h"
#include "menus/GuiMenuBar.h"
#include "menus/GuiMenuItem.h"
#include "runner/GuiDemoRunner.h"
#include "runner/GuiInputRecorder.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

// The quotes in this title must come out escaped in the screenplay, as the expected window lines
// show.
const std::string DIALOG = "Dialog \"eins\"";

// A main window with a check box, a slider, a text field and a button that opens a dialog
// with a check box and a button that closes it: built the same for recording and replay.
struct Scene {
    // Each Scene sets MainAppWindow to its own window, so building the replay Scene points it away
    // from the recorded one.
    Scene() {
        engine = std::make_unique<HeadlessEngine>();
        aw = engine->createAppWindow(engine.get(), "Haupt", 0, 0, 400, 300, SDL_WINDOW_HIDDEN, WINDOW_GREY);
        MainAppWindow = aw;
        GuiWindow* root = aw->main_window;
        check = root->addChild(
            new GuiCheckBox(nullptr, 1, 10, 10, 120, 24, WINDOW_GREY, "Prüfen", GuiDefaultFont, 0));
        check->setName("check");
        slider =
            root->addChild(new GuiSlider(nullptr, 2, 10, 50, 200, 24, WINDOW_GREY, SDL_Color{90, 90, 90, 255},
                                         WHITE, 0, 100, 0, GUI_SLIDER_HORIZONTAL));
        slider->setName("slider");
        text = root->addChild(
            new GuiTextCtrl(nullptr, 3, 10, 90, 300, 26, WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
        text->setName("text");
        open = root->addChild(
            new GuiButton(nullptr, 4, 10, 130, 100, 24, WINDOW_GREY, "Öffnen", GuiDefaultFont, 0));
        open->setName("open");
        engine->onCommand = [this](const GuiEvent& ge) {
            if (ge.cmd.source == open) {
                openDialog();
            } else if (close && ge.cmd.source == close) {
                engine->requestDestroy(dialog->id);
                close = nullptr;
            }
        };
    }
    // dialog keeps pointing at the window after it closes, so the replay test can tell that the
    // dialog was opened at all.
    void openDialog() {
        dialog =
            engine->createAppWindow(engine.get(), DIALOG, 0, 0, 200, 100, SDL_WINDOW_HIDDEN, WINDOW_GREY);
        GuiWindow* root = dialog->main_window;
        root->addChild(new GuiCheckBox(nullptr, 1, 10, 10, 120, 24, WINDOW_GREY, "Auch", GuiDefaultFont, 0))
            ->setName("dlg_check");
        close =
            root->addChild(new GuiButton(nullptr, 2, 10, 50, 80, 24, WINDOW_GREY, "Zu", GuiDefaultFont, 0));
        close->setName("close");
    }
    // Compares only the main window's check box, slider and text field, keyed by name. Each
    // getValueText writes into the map entry that indexing creates.
    std::map<std::string, std::string> values() const {
        std::map<std::string, std::string> out;
        for (GuiObject* control : {static_cast<GuiObject*>(check), static_cast<GuiObject*>(slider),
                                   static_cast<GuiObject*>(text)}) {
            control->getValueText(out[control->mName]);
        }
        return out;
    }

    std::unique_ptr<HeadlessEngine> engine;
    AppWindow* aw = nullptr;
    GuiCheckBox* check = nullptr;
    GuiSlider* slider = nullptr;
    GuiTextCtrl* text = nullptr;
    GuiButton* open = nullptr;
    AppWindow* dialog = nullptr;
    GuiButton* close = nullptr;
};

// Reads the whole file unchanged in binary mode, so the UTF-8 text and the line endings are
// compared exactly.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes from sharing one recording file; TearDown removes
        // it.
        path = (std::filesystem::temp_directory_path() /
                ("quorvin_recording_" + std::to_string(getpid()) + ".demo"))
                   .string();
        clock.set(5000);
    }
    void TearDown() override { std::filesystem::remove(path); }

    // Starts a recording of scene's session.
    template <class S>
    void record(S& scene) {
        // The recorder must have its file open before it attaches to the engine. current is the
        // engine whose queue the helpers drain.
        ASSERT_TRUE(recorder.open(path, "Testprogramm")) << recorder.error();
        recorder.attach(scene.engine.get());
        current = scene.engine.get();
    }
    // The user's event, some time after the last one, handled as the loop handles it.
    void user(const SDL_Event& event, Uint32 after = 100) {
        clock.advance(after);
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        // Steps until the queue is empty and updates the recorder after each step, so it sees the
        // program's state between events. The last update also runs when step handles nothing.
        while (current->step()) {
            recorder.update(GuiClock::now());
        }
        recorder.update(GuiClock::now());
    }
    void clickAt(Uint32 window, int x, int y) {
        // A click is three events: a move onto the point, a press and, 80 ms later, a release.
        user(mouseMotion(window, x, y));
        user(mouseDown(window, x, y));
        user(mouseUp(window, x, y), 80);
    }
    // A key with the text it types, queued together as SDL queues them.
    void typeKey(Uint32 window, SDL_Keycode key, const std::string& text, Uint16 mod = KMOD_NONE) {
        // The key-down and its text-input event are queued before any step, as SDL delivers them.
        // Keys that type nothing, such as Backspace, Home or Ctrl+Shift+E, push the key event
        // alone.
        clock.advance(120);
        SDL_Event down = keyDown(window, key, mod);
        SDL_PushEvent(&down);
        if (!text.empty()) {
            SDL_Event typed = textInput(window, text);
            SDL_PushEvent(&typed);
        }
        while (current->step()) {
            recorder.update(GuiClock::now());
        }
    }

    std::string path;
    ManualClock clock;
    GuiInputRecorder recorder;
    HeadlessEngine* current = nullptr;
};

TEST_F(InputRecorderTest, ASessionReplaysToTheSameValues) {
    std::map<std::string, std::string> recorded;
    {
        Scene scene;
        record(scene);
        const Uint32 main = scene.aw->id;
        // Anywhere on the check box gives the same result, so this click is written as "move_to
        // check". The slider click off its centre is written as a point with a "# auf slider"
        // note.
        clickAt(main, 20, 20);   // the check box, off its centre
        clickAt(main, 160, 62);  // the slider, where the point matters
        // A press, a drag to x = 60 and a release are written as mouse_down, move and mouse_up,
        // not as a click.
        user(mouseDown(main, 160, 62));
        user(mouseMotion(main, 100, 63));
        user(mouseMotion(main, 60, 62));
        user(mouseUp(main, 60, 62));
        clickAt(main, 30, 103);  // the text field
        // a, B, Backspace, space, ü and a quote leave "a ü\"" in the field: Backspace removes the
        // B. The keys that type text are grouped into type lines around "key Backspace".
        typeKey(main, SDLK_a, "a");
        typeKey(main, SDLK_b, "B", KMOD_LSHIFT);
        typeKey(main, SDLK_BACKSPACE, "");
        typeKey(main, SDLK_SPACE, " ");
        typeKey(main, SDLK_u, "ü");
        typeKey(main, SDLK_QUOTEDBL, "\"");
        // Ctrl+Shift+E writes an expectation for the control under the pointer, so the pointer is
        // brought back over the text field first. This gives the line expect text "a ü\"".
        user(mouseMotion(main, 30, 103), 1500);
        typeKey(main, SDLK_e, "", KMOD_LCTRL | KMOD_LSHIFT);
        // The button spans x 10–110 and y 130–154, so (40, 140) presses it and its command opens
        // the dialog.
        clickAt(main, 40, 140);  // opens the dialog
        ASSERT_NE(scene.dialog, nullptr);
        const Uint32 dialog = scene.dialog->id;
        clickAt(dialog, 30, 20);
        // Pressed with the right Shift this time; it still writes "expect dlg_check 1" for the
        // check box just turned on.
        typeKey(dialog, SDLK_e, "", KMOD_LCTRL | KMOD_RSHIFT);
        // The close button spans x 10–90 and y 50–74. After the dialog closes, the recording waits
        // for that and switches back to window Haupt.
        clickAt(dialog, 40, 60);  // closes it
        typeKey(main, SDLK_HOME, "");
        recorded = scene.values();
        // finish writes the closing "finish" line. The block then ends, so this Scene is destroyed
        // before the replay Scene is built.
        recorder.finish();
    }
    const std::string text = readFile(path);
    // Only the start of the header is checked: it holds the program name passed to open.
    EXPECT_TRUE(text.starts_with("# Aufgenommen mit Testprogramm am ")) << text;
    for (const char* line :
         {"\nmove_to check\nclick\n", "\n# auf slider\nmove 160 62\nclick\nmouse_down\n",
          "\nmove 60 62\nmouse_up\n", "\ntype aB\nkey Backspace\ntype \" ü\\\"\"\n",
          "\nexpect text \"a ü\\\"\"\n",
          "\nwait_window \"Dialog \\\"eins\\\"\" 5\nwindow \"Dialog \\\"eins\\\"\"\n",
          "\nexpect dlg_check 1\n", "\nwait_window_closed \"Dialog \\\"eins\\\"\" 5\nwindow Haupt\n",
          "\nkey Home\nfinish\n"}) {
        EXPECT_NE(text.find(line), std::string::npos) << "missing:" << line << "in:\n" << text;
    }
    // Keys that type text are recorded only as that text, never as key lines.
    EXPECT_EQ(text.find("key a"), std::string::npos) << "typed keys replay as text";
    EXPECT_EQ(recorded.at("check"), "1");
    EXPECT_EQ(recorded.at("text"), "a ü\"");
    // The slider's value depends on where the drag ended, so the check only requires that it moved
    // from 0.
    EXPECT_NE(recorded.at("slider"), "0");

    Scene replay;
    GuiDemoRunner runner(replay.engine.get());
    ASSERT_TRUE(runner.load(path)) << runner.error();
    runner.setSpeed(10);
    replay.engine->setDemoRunner(&runner);
    // Steps at most 5000 times, 10 ms apart, while the runner has not started or is still running.
    for (int i = 0; i < 5000 && (runner.state() == GuiDemoRunner::State::Idle || runner.running()); ++i) {
        clock.advance(10);
        replay.engine->step();
        runner.update(GuiClock::now());
    }
    // The runner is detached before it goes out of scope at the end of the test.
    replay.engine->setDemoRunner(nullptr);
    EXPECT_EQ(runner.state(), GuiDemoRunner::State::Finished) << runner.error();
    EXPECT_EQ(replay.values(), recorded);
    // The replay opened the dialog itself, through the recorded click on the button.
    EXPECT_NE(replay.dialog, nullptr);
}

TEST_F(InputRecorderTest, AnInputMethodsCompositionIsRecordedAndReplayed) {
    std::map<std::string, std::string> recorded;
    {
        Scene scene;
        record(scene);
        const Uint32 main = scene.aw->id;
        clickAt(main, 30, 103);  // the text field
        // Each composition update is recorded as a compose line and the committed text as a type
        // line. Only the committed "日本" ends up in the field.
        for (const char* composing : {"に", "にほ", "日本"}) {
            SDL_Event e{};
            e.type = SDL_TEXTEDITING;
            e.edit.windowID = main;
            SDL_strlcpy(e.edit.text, composing, sizeof e.edit.text);
            user(e);
        }
        user(textInput(main, "日本"));
        recorded = scene.values();
        recorder.finish();
    }
    const std::string text = readFile(path);
    EXPECT_NE(text.find("\ncompose に\ncompose にほ\ncompose 日本\ntype 日本\n"), std::string::npos) << text;
    EXPECT_EQ(recorded.at("text"), "日本");

    Scene replay;
    GuiDemoRunner runner(replay.engine.get());
    ASSERT_TRUE(runner.load(path)) << runner.error();
    runner.setSpeed(10);
    replay.engine->setDemoRunner(&runner);
    for (int i = 0; i < 5000 && (runner.state() == GuiDemoRunner::State::Idle || runner.running()); ++i) {
        clock.advance(10);
        replay.engine->step();
        runner.update(GuiClock::now());
    }
    replay.engine->setDemoRunner(nullptr);
    EXPECT_EQ(runner.state(), GuiDemoRunner::State::Finished) << runner.error();
    EXPECT_EQ(replay.values(), recorded);
}

TEST_F(InputRecorderTest, TheExpectationKeyStaysWithTheRecorder) {
    Scene scene;
    record(scene);
    LogCapture log;
    // Nothing with a value lies under (200, 250), so the shortcut only logs a message and writes
    // no expect line.
    user(mouseMotion(scene.aw->id, 200, 250));  // nothing with a value there
    typeKey(scene.aw->id, SDLK_e, "", KMOD_LCTRL | KMOD_LSHIFT);
    // The Ctrl+Shift+E key-down stays with the recorder: no raw key-down reaches the program.
    for (Uint32 type : scene.engine->rawTypes) {
        EXPECT_NE(type, static_cast<Uint32>(SDL_KEYDOWN));
    }
    EXPECT_TRUE(log.contains("Aufnahme: unter dem Mauszeiger ist kein Control mit Wert"));
    recorder.finish();
    EXPECT_EQ(readFile(path).find("expect"), std::string::npos);
}

TEST_F(InputRecorderTest, WhatEndsTheProgramIsNotReplayed) {
    Scene scene;
    // Any command shuts the program down, so the button's click is left out of the recording while
    // finish is still written.
    scene.engine->onCommand = [&](const GuiEvent&) { scene.engine->shutdown(); };
    record(scene);
    clickAt(scene.aw->id, 40, 140);
    recorder.finish();
    const std::string text = readFile(path);
    EXPECT_EQ(text.find("click"), std::string::npos) << text;
    EXPECT_NE(text.find("\nfinish\n"), std::string::npos) << text;
}

TEST_F(InputRecorderTest, PointsAreNamedOnlyWhereTheNameReachesTheSame) {
    Scene scene;
    using Reach = GuiScreenplayRecorder::Reach;
    // Control means the name alone leads back to the spot. On the check box any point does.
    const auto check = GuiInputRecorder::spotAt(scene.aw, 20, 20);
    EXPECT_EQ(check.reach, Reach::Control);
    EXPECT_EQ(check.name, "check");
    // The slider's centre is (10 + 200/2, 50 + 24/2) = (110, 62). A click at x = 160 would move to
    // a different value if replayed at the centre, so it stays a point, with the name kept for the
    // comment.
    const auto slider = GuiInputRecorder::spotAt(scene.aw, 160, 62);
    EXPECT_EQ(slider.reach, Reach::Point);
    EXPECT_EQ(slider.name, "slider");
    const auto sliderCentre = GuiInputRecorder::spotAt(scene.aw, 110, 62);
    EXPECT_EQ(sliderCentre.reach, Reach::Control);
    const auto nothing = GuiInputRecorder::spotAt(scene.aw, 300, 250);
    EXPECT_EQ(nothing.reach, Reach::Point);
    EXPECT_EQ(nothing.name, "");
    // Two controls of one name: the runner would find the first, so the second is a point.
    auto* twin = scene.aw->main_window->addChild(
        new GuiButton(nullptr, 9, 200, 130, 100, 24, WINDOW_GREY, "Zwilling", GuiDefaultFont, 0));
    twin->setName("open");
    EXPECT_EQ(GuiInputRecorder::spotAt(scene.aw, 250, 140).reach, Reach::Point);
    EXPECT_EQ(GuiInputRecorder::spotAt(scene.aw, 20, 140).reach, Reach::Control);
}

// A menu bar whose File menu is much wider than its title: straight from the title "File"
// to an item near the top of its menu, the pointer would cross the title "Help" beside it,
// and hovering that title while a menu is open opens the Help menu instead.
struct MenuScene {
    MenuScene() {
        engine = std::make_unique<HeadlessEngine>();
        aw = engine->createAppWindow(engine.get(), "Haupt", 0, 0, 400, 300, SDL_WINDOW_HIDDEN, WINDOW_GREY);
        MainAppWindow = aw;
        root = aw->main_window;
        bar = root->addChild(new GuiMenuBar(nullptr, -1, WINDOW_GREY, "menu", GuiDefaultFont));
        bar->addTopMenu("&File", menu("file", {{257, "&New", "file_new"}, {258, "&Open", "file_open"}}));
        bar->addTopMenu("&Help", menu("help", {{259, "&About", "help_about"}}));
        // Records the name of each chosen menu item, so tests can check exactly which items fired.
        engine->onCommand = [this](const GuiEvent& ge) {
            if (ge.cmd.cmd_id == GUI_CMD_MENU) {
                chosen.push_back(ge.cmd.source->commandSourceName(ge.cmd.source_id));
            }
        };
    }
    struct Item {
        int id;
        const char* label;
        const char* name;
    };
    static GuiMenu* menu(const char* name, std::initializer_list<Item> items) {
        auto* m = new GuiMenu(nullptr, -1, 0, 0, 240, 0, WHITE, name, GuiDefaultFont);
        m->setName(name);
        for (const Item& item : items) {
            m->addItem(new GuiMenuItem(item.id, item.label))->setName(item.name);
        }
        return m;
    }
    // Click points in window coordinates, found as the runner finds them (an item only while
    // its menu is open).
    SDL_Point clickPoint(const std::string& name) {
        GuiObject* owner = nullptr;
        SDL_Rect rect{};
        GuiLocation loc;
        if (!root->findPart(name, owner, rect) || !root->locate(owner, rect, loc)) {
            ADD_FAILURE() << name << " not reachable";
        }
        return loc.click;
    }
    // Whether the straight line from the title "File" to the item passes over "Help".
    bool straightWayCrossesHelp(const std::string& item) {
        SDL_Rect help{};
        bar->partRect("help", help);
        const SDL_Point from = clickPoint("file");
        // The File menu is opened only to locate the item, and then every popup is closed again,
        // so the scene starts closed.
        bar->openTopMenuIndex(0);
        const SDL_Point to = clickPoint(item);
        root->closeAllPopups(true);
        // Checks 257 evenly spaced points, from t = 0 to t = 1 in steps of 1/256, rounded to
        // pixels, against the Help title's rectangle.
        for (double t = 0; t <= 1; t += 1.0 / 256) {
            const SDL_Point p{static_cast<int>(std::lround(from.x + (to.x - from.x) * t)),
                              static_cast<int>(std::lround(from.y + (to.y - from.y) * t))};
            if (SDL_PointInRect(&p, &help)) {
                return true;
            }
        }
        return false;
    }
    // Plays a screenplay to its end; notes whether the Help menu ever opened on the way.
    void play(const std::string& text, ManualClock& clock, double speed) {
        GuiDemoRunner runner(engine.get());
        ASSERT_TRUE(runner.loadFromString(text)) << runner.error();
        runner.setSpeed(speed);
        engine->setDemoRunner(&runner);
        for (int i = 0; i < 5000 && (runner.state() == GuiDemoRunner::State::Idle || runner.running()); ++i) {
            clock.advance(10);
            engine->step();
            runner.update(GuiClock::now());
            // Stays true once the second top menu, Help, has been active at any step.
            helpOpened = helpOpened || bar->activeIndex() == 1;
        }
        engine->setDemoRunner(nullptr);
        EXPECT_EQ(runner.state(), GuiDemoRunner::State::Finished) << runner.error();
    }

    std::unique_ptr<HeadlessEngine> engine;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
    GuiMenuBar* bar = nullptr;
    std::vector<std::string> chosen;
    bool helpOpened = false;
};

// The glide to an item of the open menu goes down into the menu first, so no other title is
// hovered on the way: in a screenplay as written and in one recorded from a user who went
// straight down from the title and across to the item; for the menu's first and second item.
class MenuGlideTest : public InputRecorderTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(MenuGlideTest, AGlideToAnItemOfTheOpenMenuOpensNoOtherMenuOnItsWay) {
    const std::string item = GetParam();
    {
        MenuScene scene;
        // Without this crossing, the test could not show that the glide avoids Help.
        ASSERT_TRUE(scene.straightWayCrossesHelp(item)) << "the case this test is about";
    }
    std::string recording;
    {
        MenuScene scene;
        record(scene);
        const Uint32 main = scene.aw->id;
        const SDL_Point title = scene.clickPoint("file");
        clickAt(main, title.x, title.y);
        const SDL_Point target = scene.clickPoint(item);
        // The user goes straight down from the title in 5-pixel steps, 30 ms apart, then moves
        // across to the item.
        for (int y = title.y; y < target.y; y += 5) {
            user(mouseMotion(main, title.x, y), 30);
        }
        user(mouseMotion(main, title.x, target.y), 30);
        user(mouseMotion(main, target.x, target.y), 30);
        user(mouseDown(main, target.x, target.y));
        user(mouseUp(main, target.x, target.y), 80);
        EXPECT_EQ(scene.chosen, std::vector<std::string>{item});
        recorder.finish();
        recording = readFile(path);
        // The path the user took is not kept: the recording names the item as a move_to target.
        EXPECT_NE(recording.find("\nmove_to " + item + " 0.3\nclick\n"), std::string::npos) << recording;
    }
    const std::string written = "move_to file\nclick\nmove_to " + item + "\nclick\nfinish\n";
    // Both the written and the recorded screenplay are played at speeds 1 and 10, each in a fresh
    // scene.
    for (const std::string& text : {written, recording}) {
        for (const double speed : {1.0, 10.0}) {
            MenuScene replay;
            replay.play(text, clock, speed);
            EXPECT_EQ(replay.chosen, std::vector<std::string>{item}) << speed << "\n" << text;
            EXPECT_FALSE(replay.helpOpened) << speed << "\n" << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Items, MenuGlideTest, ::testing::Values("file_new", "file_open"));

TEST(InputRecorder, AnUnwritableFileIsRefused) {
    GuiInputRecorder recorder;
    // The folder does not exist, so open fails and leaves an error message.
    EXPECT_FALSE(recorder.open("/nonexistent-folder/aufnahme.demo", "Test"));
    EXPECT_FALSE(recorder.error().empty());
}

}  // namespace
