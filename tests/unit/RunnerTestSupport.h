#pragma once
// Helpers for screenplay runner tests: small controls that record what reaches them, a
// window fixture with a runner attached and a hand-driven clock, and a capture of SDL's log.

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "runner/GuiDemoRunner.h"

namespace testing_support {

// Records the raw events routed to it; a left press and release inside it sends a button
// command, like a push button.
class ProbeControl : public GuiObject {
public:
    ProbeControl(int id, int x, int y, int w, int h, const std::string& name)
        : GuiObject(nullptr, id, x, y, w, h, SDL_Color{90, 90, 90, 255}) {
        setName(name);
    }
    const char* className() const override { return "ProbeControl"; }
    // Set: the window keeps its drawing in a cache.
    bool cached = false;
    bool wantsRenderCache() const override { return cached; }
    void handleEvent(GuiEvent& ge) override {
        const SDL_Event& e = *ge.raw;
        events.push_back(e);
        if (e.type == SDL_MOUSEMOTION) {
            lastMotion = SDL_Point{e.motion.x, e.motion.y};
        } else if (e.type == SDL_MOUSEBUTTONDOWN) {
            pressedAt = GuiClock::now();
            pressed = true;
        } else if (e.type == SDL_MOUSEBUTTONUP) {
            releasedAt = GuiClock::now();
            if (pressed && contains(e.button.x, e.button.y) && mOwner) {
                mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
            }
            pressed = false;
        }
    }
    bool partRect(const std::string& name, SDL_Rect& rect) const override {
        auto it = parts.find(name);
        if (it == parts.end()) {
            return false;
        }
        rect = it->second;
        return true;
    }
    int count(Uint32 type) const {
        int n = 0;
        for (const SDL_Event& e : events) {
            n += e.type == type ? 1 : 0;
        }
        return n;
    }
    const SDL_Event* last(Uint32 type) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            if (it->type == type) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::vector<SDL_Event> events;
    SDL_Point lastMotion{-1, -1};
    bool pressed = false;
    Uint32 pressedAt = 0;
    Uint32 releasedAt = 0;
    std::map<std::string, SDL_Rect> parts;
};

// A control with a value text and keyed sub-values; refuses values listed in `refused`.
class ValueControl : public GuiObject {
public:
    ValueControl(int x, int y, const std::string& name, const std::string& initial)
        : GuiObject(nullptr, -1, x, y, 40, 20, SDL_Color{240, 240, 240, 255}), value(initial) {
        setName(name);
    }
    const char* className() const override { return "ValueControl"; }
    void handleEvent(GuiEvent&) override {}
    bool getValueText(std::string& out) const override {
        out = value;
        return true;
    }
    bool setValueText(const std::string& text) override {
        if (text == refused) {
            return false;
        }
        value = text;
        return true;
    }
    bool getValueTextOf(const std::string& key, std::string& out) const override {
        auto it = keyed.find(key);
        if (it == keyed.end()) {
            return false;
        }
        out = it->second;
        return true;
    }
    bool setValueTextOf(const std::string& key, const std::string& text) override {
        if (!keyed.count(key)) {
            return false;
        }
        keyed[key] = text;
        return true;
    }

    std::string value;
    std::string refused = "verboten";
    std::map<std::string, std::string> keyed;
};

// Collects SDL's log lines while it lives.
class LogCapture {
public:
    LogCapture() {
        SDL_LogGetOutputFunction(&mOldFn, &mOldData);
        SDL_LogSetOutputFunction(&LogCapture::collect, this);
    }
    ~LogCapture() { SDL_LogSetOutputFunction(mOldFn, mOldData); }
    bool contains(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    int countContaining(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines) {
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> lines;

private:
    static void collect(void* self, int, SDL_LogPriority, const char* message) {
        static_cast<LogCapture*>(self)->lines.push_back(message);
    }
    SDL_LogOutputFunction mOldFn = nullptr;
    void* mOldData = nullptr;
};

// One main window of 400 x 300 at the desktop's top left, a probe filling it, and a runner
// attached to the engine. pass() is one loop pass: at most one event, then the runner.
class RunnerTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        clock.set(1000);
        probe = root->addChild(new ProbeControl(7, 0, 0, windowW, windowH, "probe"));
        runner = std::make_unique<GuiDemoRunner>(engine.get());
        engine->setDemoRunner(runner.get());
    }
    void TearDown() override {
        WindowTest::TearDown();
        runner.reset();
    }

    void load(const std::string& text) { ASSERT_TRUE(runner->loadFromString(text)) << runner->error(); }
    void pass(Uint32 ms = 10) {
        clock.advance(ms);
        engine->step();
        runner->update(GuiClock::now());
    }
    // Passes until the run ends or the limit of runner passes is reached.
    void playToEnd(int limit = 2000) {
        for (int i = 0; i < limit && (runner->state() == GuiDemoRunner::State::Running ||
                                      runner->state() == GuiDemoRunner::State::Idle);
             ++i) {
            pass();
        }
    }
    // Delivers every event still queued, as the loop would over the next passes.
    void drain() {
        while (engine->step()) {
        }
    }

    ManualClock clock;
    ProbeControl* probe = nullptr;
    std::unique_ptr<GuiDemoRunner> runner;
};

}  // namespace testing_support
