// Recording from real input: what the recorder names, what it keeps from the program, and
// the round trip: a session recorded from events is read back and replayed by the runner,
// which leaves every control as the session left it.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "RunnerTestSupport.h"
#include "TestSupport.h"
#include "controls/GuiButton.h"
#include "controls/GuiCheckBox.h"
#include "controls/GuiSlider.h"
#include "runner/GuiDemoRunner.h"
#include "runner/GuiInputRecorder.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

constexpr SDL_Color FACE{200, 200, 200, 255};
constexpr SDL_Color WHITE{255, 255, 255, 255};
const std::string DIALOG = "Dialog \"eins\"";

// A main window with a check box, a slider, a text field and a button that opens a dialog
// with a check box and a button that closes it: built the same for recording and replay.
struct Scene {
    Scene() {
        engine = std::make_unique<HeadlessEngine>();
        aw = engine->createAppWindow(engine.get(), "Haupt", 0, 0, 400, 300, SDL_WINDOW_HIDDEN, FACE);
        MainAppWindow = aw;
        GuiWindow* root = aw->main_window;
        check =
            root->addChild(new GuiCheckBox(nullptr, 1, 10, 10, 120, 24, FACE, "Prüfen", GuiDefaultFont, 0));
        check->setName("check");
        slider = root->addChild(new GuiSlider(nullptr, 2, 10, 50, 200, 24, FACE, SDL_Color{90, 90, 90, 255},
                                              WHITE, 0, 100, 0, GUI_SLIDER_HORIZONTAL));
        slider->setName("slider");
        text = root->addChild(
            new GuiTextCtrl(nullptr, 3, 10, 90, 300, 26, WHITE, GuiDefaultFace, GUI_TEXTCTRL_NONE));
        text->setName("text");
        open = root->addChild(new GuiButton(nullptr, 4, 10, 130, 100, 24, FACE, "Öffnen", GuiDefaultFont, 0));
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
    void openDialog() {
        dialog = engine->createAppWindow(engine.get(), DIALOG, 0, 0, 200, 100, SDL_WINDOW_HIDDEN, FACE);
        GuiWindow* root = dialog->main_window;
        root->addChild(new GuiCheckBox(nullptr, 1, 10, 10, 120, 24, FACE, "Auch", GuiDefaultFont, 0))
            ->setName("dlg_check");
        close = root->addChild(new GuiButton(nullptr, 2, 10, 50, 80, 24, FACE, "Zu", GuiDefaultFont, 0));
        close->setName("close");
    }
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

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InputRecorderTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (std::filesystem::temp_directory_path() /
                ("quorvin_recording_" + std::to_string(getpid()) + ".demo"))
                   .string();
        clock.set(5000);
    }
    void TearDown() override { std::filesystem::remove(path); }

    // Starts a recording of scene's session.
    void record(Scene& scene) {
        ASSERT_TRUE(recorder.open(path, "Testprogramm")) << recorder.error();
        recorder.attach(scene.engine.get());
        current = &scene;
    }
    // The user's event, some time after the last one, handled as the loop handles it.
    void user(const SDL_Event& event, Uint32 after = 100) {
        clock.advance(after);
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
        while (current->engine->step()) {
            recorder.update(GuiClock::now());
        }
        recorder.update(GuiClock::now());
    }
    void clickAt(Uint32 window, int x, int y) {
        user(mouseMotion(window, x, y));
        user(mouseDown(window, x, y));
        user(mouseUp(window, x, y), 80);
    }
    // A key with the text it types, queued together as SDL queues them.
    void typeKey(Uint32 window, SDL_Keycode key, const std::string& text, Uint16 mod = KMOD_NONE) {
        clock.advance(120);
        SDL_Event down = keyDown(window, key, mod);
        SDL_PushEvent(&down);
        if (!text.empty()) {
            SDL_Event typed = textInput(window, text);
            SDL_PushEvent(&typed);
        }
        while (current->engine->step()) {
            recorder.update(GuiClock::now());
        }
    }

    std::string path;
    ManualClock clock;
    GuiInputRecorder recorder;
    Scene* current = nullptr;
};

TEST_F(InputRecorderTest, ASessionReplaysToTheSameValues) {
    std::map<std::string, std::string> recorded;
    {
        Scene scene;
        record(scene);
        const Uint32 main = scene.aw->id;
        clickAt(main, 20, 20);   // the check box, off its centre
        clickAt(main, 160, 62);  // the slider, where the point matters
        user(mouseDown(main, 160, 62));
        user(mouseMotion(main, 100, 63));
        user(mouseMotion(main, 60, 62));
        user(mouseUp(main, 60, 62));
        clickAt(main, 30, 103);  // the text field
        typeKey(main, SDLK_a, "a");
        typeKey(main, SDLK_b, "B", KMOD_LSHIFT);
        typeKey(main, SDLK_BACKSPACE, "");
        typeKey(main, SDLK_SPACE, " ");
        typeKey(main, SDLK_u, "ü");
        typeKey(main, SDLK_QUOTEDBL, "\"");
        user(mouseMotion(main, 30, 103), 1500);
        typeKey(main, SDLK_e, "", KMOD_LCTRL | KMOD_LSHIFT);
        clickAt(main, 40, 140);  // opens the dialog
        ASSERT_NE(scene.dialog, nullptr);
        const Uint32 dialog = scene.dialog->id;
        clickAt(dialog, 30, 20);
        typeKey(dialog, SDLK_e, "", KMOD_LCTRL | KMOD_RSHIFT);
        clickAt(dialog, 40, 60);  // closes it
        typeKey(main, SDLK_HOME, "");
        recorded = scene.values();
        recorder.finish();
    }
    const std::string text = readFile(path);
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
    EXPECT_EQ(text.find("key a"), std::string::npos) << "typed keys replay as text";
    EXPECT_EQ(recorded.at("check"), "1");
    EXPECT_EQ(recorded.at("text"), "a ü\"");
    EXPECT_NE(recorded.at("slider"), "0");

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
    EXPECT_NE(replay.dialog, nullptr);
}

TEST_F(InputRecorderTest, AnInputMethodsCompositionIsRecordedAndReplayed) {
    std::map<std::string, std::string> recorded;
    {
        Scene scene;
        record(scene);
        const Uint32 main = scene.aw->id;
        clickAt(main, 30, 103);  // the text field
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
    user(mouseMotion(scene.aw->id, 200, 250));  // nothing with a value there
    typeKey(scene.aw->id, SDLK_e, "", KMOD_LCTRL | KMOD_LSHIFT);
    for (Uint32 type : scene.engine->rawTypes) {
        EXPECT_NE(type, static_cast<Uint32>(SDL_KEYDOWN));
    }
    EXPECT_TRUE(log.contains("Aufnahme: unter dem Mauszeiger ist kein Control mit Wert"));
    recorder.finish();
    EXPECT_EQ(readFile(path).find("expect"), std::string::npos);
}

TEST_F(InputRecorderTest, WhatEndsTheProgramIsNotReplayed) {
    Scene scene;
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
    const auto check = GuiInputRecorder::spotAt(scene.aw, 20, 20);
    EXPECT_EQ(check.reach, Reach::Control);
    EXPECT_EQ(check.name, "check");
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
        new GuiButton(nullptr, 9, 200, 130, 100, 24, FACE, "Zwilling", GuiDefaultFont, 0));
    twin->setName("open");
    EXPECT_EQ(GuiInputRecorder::spotAt(scene.aw, 250, 140).reach, Reach::Point);
    EXPECT_EQ(GuiInputRecorder::spotAt(scene.aw, 20, 140).reach, Reach::Control);
}

TEST(InputRecorder, AnUnwritableFileIsRefused) {
    GuiInputRecorder recorder;
    EXPECT_FALSE(recorder.open("/nonexistent-folder/aufnahme.demo", "Test"));
    EXPECT_FALSE(recorder.error().empty());
}

}  // namespace
