#pragma once
// Helpers for widget tests: a headless engine with a real SDL software renderer on the
// dummy video driver, a hand-driven clock, and builders for SDL input events.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

namespace testing_support {

// Colours the tests paint and look for.
constexpr SDL_Color WHITE{255, 255, 255, 255};
constexpr SDL_Color BLACK{0, 0, 0, 255};
constexpr SDL_Color RED{255, 0, 0, 255};
constexpr SDL_Color BLUE{0, 0, 255, 255};
constexpr SDL_Color WINDOW_GREY{200, 200, 200, 255};
constexpr SDL_Color PANEL_GREY{230, 230, 230, 255};
constexpr SDL_Color LIGHT_GREY{240, 240, 240, 255};
constexpr SDL_Color SELECTED{0, 120, 215, 255};

// Records every event the engine hands to the application and otherwise behaves like a
// plain application: raw events go to the window's root, frames are drawn and presented.
class HeadlessEngine : public GuiEngine {
public:
    void onFrame(AppWindow* aw) override {
        ++frames;
        aw->main_window->update(GuiClock::now());
        aw->main_window->render(aw->renderer);
        SDL_RenderPresent(aw->renderer);
    }
    void onEvent(AppWindow* aw, GuiEvent& ge) override {
        if (ge.type == GE_Command) {
            commands.push_back(ge.cmd);
            if (onCommand) {
                onCommand(ge);
            }
            return;
        }
        rawTypes.push_back(ge.raw->type);
        if (ge.raw->type == SDL_WINDOWEVENT && ge.raw->window.event == SDL_WINDOWEVENT_CLOSE) {
            ++closeNotices;
            return;
        }
        aw->main_window->handleEvent(ge);
    }
    using GuiEngine::beginRun;
    using GuiEngine::handlePolledEvent;
    using GuiEngine::runPass;
    using GuiEngine::runPassUnpaced;

    // Takes the next event as the loop would and handles it; false when there was none.
    bool step() {
        SDL_Event e;
        if (!pollEvent(e)) {
            return false;
        }
        handlePolledEvent(e);
        return true;
    }

    // Called for every command after it was recorded, as an application would react.
    std::function<void(const GuiEvent&)> onCommand;
    int frames = 0;
    int closeNotices = 0;
    std::vector<GuiCommandPayload> commands;
    std::vector<Uint32> rawTypes;
};

// Sends the debug statement's output into a temporary file for as long as it lives.
class CapturedDebugOutput {
public:
    explicit CapturedDebugOutput(int filter = zentak_debug_filter)
        : mFile(tmpfile()), mSavedOut(zentak_debug_out), mSavedFilter(zentak_debug_filter) {
        zkSetDebugOut(mFile);
        zkSetDebugFilter(filter);
    }
    ~CapturedDebugOutput() {
        zkSetDebugOut(mSavedOut);
        zkSetDebugFilter(mSavedFilter);
        if (mFile) {
            fclose(mFile);
        }
    }
    CapturedDebugOutput(const CapturedDebugOutput&) = delete;
    CapturedDebugOutput& operator=(const CapturedDebugOutput&) = delete;

    // Everything written so far.
    std::string text() {
        std::string out;
        if (!mFile) {
            return out;
        }
        fflush(mFile);
        rewind(mFile);
        char buf[512];
        for (size_t n; (n = fread(buf, 1, sizeof buf, mFile)) > 0;) {
            out.append(buf, n);
        }
        fseek(mFile, 0, SEEK_END);
        return out;
    }

private:
    FILE* mFile;
    FILE* mSavedOut;
    int mSavedFilter;
};

// A clock the test moves by hand.
class ManualClock {
public:
    ManualClock() { GuiClock::setSource(&ManualClock::read); }
    ~ManualClock() { GuiClock::setSource(nullptr); }
    void set(Uint32 ms) { sNow = ms; }
    void advance(Uint32 ms) { sNow += ms; }
    static Uint32 read() { return sNow; }

private:
    static inline Uint32 sNow = 0;
};

inline SDL_Event mouseButton(Uint32 type, Uint32 windowId, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = windowId;
    e.button.button = button;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouseDown(Uint32 windowId, int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, windowId, x, y);
}
inline SDL_Event mouseUp(Uint32 windowId, int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONUP, windowId, x, y);
}

inline SDL_Event mouseMotion(Uint32 windowId, int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = windowId;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event mouseWheel(Uint32 windowId, int x, int y, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = windowId;
    e.wheel.y = dy;
    e.wheel.preciseY = static_cast<float>(dy);
    e.wheel.mouseX = x;
    e.wheel.mouseY = y;
    return e;
}

inline SDL_Event keyDown(Uint32 windowId, SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = windowId;
    e.key.state = SDL_PRESSED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event textInput(Uint32 windowId, const std::string& text) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = windowId;
    SDL_strlcpy(e.text.text, text.c_str(), sizeof e.text.text);
    return e;
}

inline SDL_Event windowEvent(Uint32 windowId, Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = windowId;
    e.window.event = kind;
    return e;
}

// Routes a raw event through a root window exactly as the application would.
inline void route(GuiWindow* root, const SDL_Event& e) {
    GuiEvent ge;
    ge.raw = &e;
    ge.window_id = root->mAppWindow ? root->mAppWindow->id : 0;
    root->handleEvent(ge);
}

// A fixture with one engine and one main window of the given size.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<HeadlessEngine>();
        aw = engine->createAppWindow(engine.get(), "Test", 0, 0, windowW, windowH, SDL_WINDOW_HIDDEN,
                                     SDL_Color{200, 200, 200, 255});
        ASSERT_NE(aw, nullptr);
        MainAppWindow = aw;
        root = aw->main_window;
    }
    void TearDown() override { engine.reset(); }

    Uint32 windowId() const { return aw->id; }
    void send(const SDL_Event& e) { route(root, e); }
    // Draws one frame and reads back the pixel at (x, y) as RGBA.
    SDL_Color pixelAt(int x, int y);
    void drawFrame() { root->render(aw->renderer); }

    int windowW = 400;
    int windowH = 300;
    std::unique_ptr<HeadlessEngine> engine;
    AppWindow* aw = nullptr;
    GuiWindow* root = nullptr;
};

// The pixels of area of the render target, row by row, as RGBA8888.
inline std::vector<Uint32> readPixels(SDL_Renderer* renderer, const SDL_Rect& area) {
    std::vector<Uint32> pixels(static_cast<size_t>(area.w) * area.h);
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA8888, pixels.data(), area.w * 4);
    return pixels;
}

inline SDL_Color readPixel(SDL_Renderer* renderer, int x, int y) {
    SDL_Rect r{x, y, 1, 1};
    Uint32 value = 0;
    SDL_RenderReadPixels(renderer, &r, SDL_PIXELFORMAT_RGBA8888, &value, 4);
    return SDL_Color{Uint8(value >> 24), Uint8(value >> 16), Uint8(value >> 8), Uint8(value)};
}

inline SDL_Color WindowTest::pixelAt(int x, int y) {
    drawFrame();
    return readPixel(aw->renderer, x, y);
}

inline bool sameColor(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

}  // namespace testing_support
