#pragma once
// Helpers for dialog tests: a plain application as the host that drives dialogs (Enter and
// Escape, the buttons' ids, GUI_CMD_MODAL_CLOSED), a runner stand-in that records every
// command, and a fixture with a small main window.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MoTestSupport.h"
#include "TestSupport.h"
#include "app/GuiApplication.h"
#include "engine/IDemoRunner.h"

namespace testing_support {

// Sees every command the windows dispatch, as a screenplay runner would.
class CommandRecorder : public IDemoRunner {
public:
    bool running() const override { return false; }
    bool acceptRealEvent(const SDL_Event&) override { return true; }
    void update(Uint32) override {}
    void observeCommand(const GuiEvent& event) override {
        commands.push_back(event.cmd);
        if (onCommand) {
            onCommand(event);
        }
    }
    void drawOverlay(AppWindow*, SDL_Renderer*) override {}
    void releaseFonts() override {}

    std::vector<GuiCommandPayload> commands;
    // Sees each command before the application does: the place to read a closing dialog,
    // whose window the demonstration destroys right after.
    std::function<void(const GuiEvent&)> onCommand;
};

class TestApp : public GuiApplication {
public:
    using GuiEngine::handlePolledEvent;
};

// An application with a plain 800 x 600 main window; English texts.
class DialogHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        GuiSetLanguage("C");
        demo = std::make_unique<TestApp>();
        demo->setDemoRunner(&recorder);
        mainWindow = demo->createAppWindow(demo.get(), "GuiEngine", 0, 0, 800, 600, SDL_WINDOW_HIDDEN,
                                           SDL_Color{200, 200, 200, 255});
        ASSERT_NE(mainWindow, nullptr);
        MainAppWindow = mainWindow;
    }
    void TearDown() override {
        demo->setDemoRunner(nullptr);
        demo.reset();
    }

    // Hands an event to the engine exactly as its loop does.
    void deliver(SDL_Event e) { demo->handlePolledEvent(e); }
    void click(Uint32 windowId, int x, int y, Uint8 clicks = 1) {
        SDL_Event down = mouseDown(windowId, x, y);
        down.button.clicks = clicks;
        SDL_Event up = mouseUp(windowId, x, y);
        up.button.clicks = clicks;
        deliver(down);
        deliver(up);
    }
    void clickNamed(AppWindow* w, const std::string& name) {
        GuiObject* target = w->main_window->findByName(name);
        ASSERT_NE(target, nullptr) << name;
        click(w->id, target->mX + target->mWidth / 2, target->mY + target->mHeight / 2);
    }
    void typeText(AppWindow* w, const std::string& text) { deliver(textInput(w->id, text)); }
    void key(AppWindow* w, SDL_Keycode sym, Uint16 mod = KMOD_NONE) { deliver(keyDown(w->id, sym, mod)); }
    std::vector<GuiCommandPayload> modalClosed() const {
        std::vector<GuiCommandPayload> out;
        for (const auto& c : recorder.commands) {
            if (c.cmd_id == GUI_CMD_MODAL_CLOSED) {
                out.push_back(c);
            }
        }
        return out;
    }
    // The modal dialog as T, or null.
    template <class T>
    T* modal() const {
        return dynamic_cast<T*>(demo->m_modal);
    }

    ScopedLanguageEnv env;
    CommandRecorder recorder;
    std::unique_ptr<TestApp> demo;
    AppWindow* mainWindow = nullptr;
};

}  // namespace testing_support
