// The engine knows by itself whether one of the program's windows has the keyboard focus,
// so a text field shows its caret in any program, and the demonstration's own tracking
// comes to the same result.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "demo/Demo.h"
#include "text/GuiTextCtrl.h"

using namespace testing_support;

namespace {

SDL_Event windowEvent(Uint32 windowId, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = kind;
    return e;
}

class TestDemo : public Demo {
public:
    using GuiEngine::handlePolledEvent;
};

// Plays focus events for windows "a" and "b" to a fresh engine as its loop would ("+a": a
// gained the focus, "-a": a lost it) and returns the engine's focus flag afterwards. One
// engine at a time: the engine is the process's only one.
template <class Engine>
bool focusAfter(const std::string& steps) {
    Engine engine;
    const SDL_Color grey{200, 200, 200, 255};
    const Uint32 a = engine.createAppWindow(&engine, "a", 0, 0, 60, 40, SDL_WINDOW_HIDDEN, grey)->id;
    const Uint32 b = engine.createAppWindow(&engine, "b", 0, 0, 60, 40, SDL_WINDOW_HIDDEN, grey)->id;
    for (size_t i = 0; i + 1 < steps.size(); i += 3) {
        SDL_Event e = windowEvent(steps[i + 1] == 'a' ? a : b, steps[i] == '+' ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                                               : SDL_WINDOWEVENT_FOCUS_LOST);
        engine.handlePolledEvent(e);
    }
    return engine.mEngineFocus;
}

TEST(EngineFocus, FollowsTheWindowSystemAndAgreesWithTheDemonstration) {
    const struct {
        const char* steps;
        bool focus;
    } cases[] = {
        {"", false},
        {"+a", true},
        {"+a -a", false},
        {"+a -a +b", true},
        {"+a +b -a", true},  // the old window's loss arrives after the new one's gain
        {"+a -a +b -b", false},
        {"+b -a", true},  // a loss of a window that is not the active one
        {"-a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(focusAfter<HeadlessEngine>(c.steps), c.focus)
            << "a program without focus handling: " << c.steps;
        EXPECT_EQ(focusAfter<TestDemo>(c.steps), c.focus) << "the demonstration: " << c.steps;
    }
}

class EngineFocusCaret : public WindowTest {
protected:
    ManualClock clock;
};

TEST_F(EngineFocusCaret, AProgramWithoutFocusHandlingShowsAndBlinksTheCaret) {
    clock.set(1000);
    auto* text = root->addChild(
        new GuiTextCtrl(nullptr, -1, 20, 20, 200, 26, SDL_Color{255, 255, 255, 255}, GuiDefaultFace, 0));
    root->setFocus(text);
    SDL_Event gained = windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_GAINED);
    engine->handlePolledEvent(gained);
    ASSERT_TRUE(engine->mEngineFocus);

    text->update(1000);
    text->update(1050);
    EXPECT_TRUE(text->mCaretShown) << "50 ms after the window gained the focus";
    clock.set(1050);
    drawFrame();
    EXPECT_TRUE(text->cursorVisible);
    clock.set(1550);
    text->update(1550);
    drawFrame();
    EXPECT_FALSE(text->cursorVisible) << "and it blinks";

    SDL_Event lost = windowEvent(windowId(), SDL_WINDOWEVENT_FOCUS_LOST);
    engine->handlePolledEvent(lost);
    EXPECT_FALSE(engine->mEngineFocus);
    text->update(1600);
    text->update(1650);
    EXPECT_FALSE(text->mCaretShown) << "the window lost the focus";
}

}  // namespace
