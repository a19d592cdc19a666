// The widget base on its own: its dispatch of raw events to the handlers, and what it asks of
// the window it lives in, seen through a recording host instead of a real window.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GuiObject.h"
#include "core/IGuiHost.h"

namespace {

// Records each call a widget makes on its host instead of acting on it. Frame requests are
// counted, and due times, destroy requests and retired textures are appended in call order, so a
// test can check exactly what was asked and how often.
class RecordingHost : public IGuiHost {
public:
    // Hands out the pointer kept in window, so a test can compare it with the widget's mOwner
    // after setOwner().
    GuiWindow* hostWindow() override { return window; }
    void requestFrame() override { ++frames; }
    void requestFrameAt(Uint32 due) override { dues.push_back(due); }
    void enqueueDestroy(GuiObject* obj) override { destroyed.push_back(obj); }
    void retireTexture(SDL_Texture* texture) override { retired.push_back(texture); }

    // Never dereferenced: the widget base only hands it on as mOwner.
    GuiWindow* window = reinterpret_cast<GuiWindow*>(this);
    // invalidate() through a host should raise this by exactly one.
    int frames = 0;
    std::vector<Uint32> dues;
    std::vector<GuiObject*> destroyed;
    std::vector<SDL_Texture*> retired;
};

// Records which handler an event reached.
class Recorder : public GuiObject {
public:
    // The position, size and colour only need to build a widget. The dispatch tests check
    // handlers, not geometry.
    Recorder() : GuiObject(nullptr, 3, 0, 0, 10, 10, SDL_Color{0, 0, 0, 255}) {}
    void onMouseDown(GuiEvent&, const SDL_MouseButtonEvent& e) override {
        // Each entry names the handler and the fields it received, so a test sees both which
        // handler ran and that the event's data reached it unchanged.
        seen.push_back("down " + xy(e.x, e.y));
    }
    void onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) override {
        seen.push_back("up " + xy(e.x, e.y));
    }
    void onMouseMotion(GuiEvent&, const SDL_MouseMotionEvent& e) override {
        seen.push_back("motion " + xy(e.x, e.y));
    }
    void onMouseWheel(GuiEvent&, const SDL_MouseWheelEvent& e) override {
        seen.push_back("wheel " + std::to_string(e.y));
    }
    void onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) override {
        seen.push_back("keydown " + std::to_string(e.keysym.sym));
    }
    void onKeyUp(GuiEvent&, const SDL_KeyboardEvent& e) override {
        seen.push_back("keyup " + std::to_string(e.keysym.sym));
    }
    void onTextInput(GuiEvent&, const SDL_TextInputEvent& e) override {
        seen.push_back(std::string("text ") + e.text);
    }
    void onWindowEvent(GuiEvent&, const SDL_WindowEvent& e) override {
        seen.push_back("window " + std::to_string(e.event));
    }

    static std::string xy(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    std::vector<std::string> seen;
};

// Value-initialising zero-fills the whole union, so every field a case doesn't set is 0.
SDL_Event eventOf(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

TEST(GuiObjectDispatch, EachRawEventReachesItsHandler) {
    SDL_Event down = eventOf(SDL_MOUSEBUTTONDOWN);
    down.button.x = 4;
    down.button.y = 5;
    SDL_Event up = eventOf(SDL_MOUSEBUTTONUP);
    // A mouse-up at -1,-1 lies outside the widget's 10 by 10 box and is still expected at
    // onMouseUp.
    up.button.x = -1;
    up.button.y = -1;
    SDL_Event motion = eventOf(SDL_MOUSEMOTION);
    motion.motion.x = 7;
    motion.motion.y = 8;
    SDL_Event wheel = eventOf(SDL_MOUSEWHEEL);
    wheel.wheel.y = -2;
    SDL_Event keyDown = eventOf(SDL_KEYDOWN);
    keyDown.key.keysym.sym = SDLK_a;
    SDL_Event keyUp = eventOf(SDL_KEYUP);
    keyUp.key.keysym.sym = SDLK_b;
    SDL_Event text = eventOf(SDL_TEXTINPUT);
    // SDL_strlcpy bounds the copy by the fixed text buffer and terminates it. The non-ASCII text
    // checks that multi-byte input reaches onTextInput as the same bytes.
    SDL_strlcpy(text.text.text, "ä", sizeof text.text.text);
    SDL_Event window = eventOf(SDL_WINDOWEVENT);
    window.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    const struct {
        SDL_Event event;
        std::string expected;
    } cases[] = {
        {down, "down 4,5"},
        {up, "up -1,-1"},
        {motion, "motion 7,8"},
        {wheel, "wheel -2"},
        {keyDown, "keydown " + std::to_string(SDLK_a)},
        {keyUp, "keyup " + std::to_string(SDLK_b)},
        {text, "text ä"},
        {window, "window " + std::to_string(SDL_WINDOWEVENT_FOCUS_LOST)},
    };
    // A fresh Recorder for each case means seen holds only what that one event caused. ASSERT ends
    // the test before seen[0] could be read from an empty vector.
    for (const auto& c : cases) {
        Recorder r;
        GuiEvent ge;
        ge.raw = &c.event;
        r.handleEvent(ge);
        ASSERT_EQ(r.seen.size(), 1u) << c.expected;
        EXPECT_EQ(r.seen[0], c.expected);
    }
}

// Three events that must reach no handler: a command event even with a raw mouse event attached,
// an event with no raw pointer, and a raw type with no handler.
TEST(GuiObjectDispatch, CommandsEventsWithoutRawAndOtherTypesReachNoHandler) {
    Recorder r;
    SDL_Event down = eventOf(SDL_MOUSEBUTTONDOWN);
    GuiEvent command;
    command.type = GE_Command;
    command.raw = &down;
    r.handleEvent(command);
    GuiEvent empty;
    r.handleEvent(empty);
    SDL_Event drop = eventOf(SDL_DROPBEGIN);
    GuiEvent other;
    other.raw = &drop;
    r.handleEvent(other);
    EXPECT_TRUE(r.seen.empty());
}

TEST(GuiObjectHost, WithoutHostNothingIsAskedOfAWindow) {
    Recorder r;
    // Clearing the flag first shows that invalidate() set it, not the constructor.
    r.mCacheDirty = false;
    r.invalidate();
    EXPECT_TRUE(r.mCacheDirty);
    r.requestDestroy();  // no window: nothing to queue it in
    EXPECT_EQ(r.mOwner, nullptr);
}

TEST(GuiObjectHost, InvalidateTimersAndDestroyGoThroughTheHost) {
    RecordingHost host;
    Recorder r;
    // Attaching to a host makes mOwner the host's window pointer and routes every later request
    // through the host.
    r.setOwner(&host);
    EXPECT_EQ(r.mOwner, host.window);
    r.mCacheDirty = false;
    r.invalidate();
    EXPECT_TRUE(r.mCacheDirty);
    EXPECT_EQ(host.frames, 1);
    // The due time must reach the host as given, without being changed.
    r.requestFrameAt(1234);
    EXPECT_EQ(host.dues, std::vector<Uint32>{1234});
    // The destroy request queues the widget itself with the host.
    r.requestDestroy();
    ASSERT_EQ(host.destroyed.size(), 1u);
    EXPECT_EQ(host.destroyed[0], &r);
}

TEST(GuiObjectHost, TakenOutOfItsWindowItNoLongerReachesIt) {
    RecordingHost host;
    Recorder r;
    r.setOwner(&host);
    // Detaching must cut every path to the old host: none of the three requests below may reach
    // it.
    r.setOwner(nullptr);
    EXPECT_EQ(r.mOwner, nullptr);
    r.invalidate();
    r.requestFrameAt(1234);
    r.requestDestroy();
    EXPECT_EQ(host.frames, 0);
    EXPECT_TRUE(host.dues.empty());
    EXPECT_TRUE(host.destroyed.empty());
}

}  // namespace
