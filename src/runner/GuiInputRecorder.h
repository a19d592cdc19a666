#pragma once

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/IInputRecorder.h"
#include "runner/GuiScreenplayRecorder.h"

class GuiEngine;
class GuiObject;
struct AppWindow;

// Records a session from real input as a screenplay that replays it: watches every event
// the engine hands to the program, names what was clicked, turned or typed into the way a
// screenplay reaches it again (GuiScreenplayRecorder writes the lines) and writes the file
// line by line as the session goes. Ctrl+Shift+E over a control adds an expectation of its
// value text.
class GuiInputRecorder : public IInputRecorder {
public:
    GuiInputRecorder();
    ~GuiInputRecorder() override;
    GuiInputRecorder(const GuiInputRecorder&) = delete;
    GuiInputRecorder& operator=(const GuiInputRecorder&) = delete;

    // Creates (empties) the file and writes a heading naming program and date; false, with
    // error() saying why, when it cannot be written.
    bool open(const std::string& path, const std::string& program);
    const std::string& error() const { return mError; }
    // Starts recording what reaches the engine's windows; the replay starts in the main
    // window, as the screenplay runner does. The clock starts now.
    void attach(GuiEngine* engine);
    // The program ended normally: writes finish, closes the file and lets go of the engine
    // (which must be let go of before it is destroyed).
    void finish();

    bool beforeEvent(const SDL_Event& event) override;
    void afterEvent(const SDL_Event& event) override;
    void update(Uint32 now) override;

    // How a screenplay reaches the window point again: a part or a named control where
    // move_to does what a press there did, else the point (naming the control it lies in).
    static GuiScreenplayRecorder::Spot spotAt(AppWindow* aw, int x, int y);
    // The same for the wheel: a control's name is good where the wheel at its click point
    // reaches what it reached here.
    static GuiScreenplayRecorder::Spot wheelSpotAt(AppWindow* aw, int x, int y);

private:
    enum class Held { None, Release, Key, Hover };

    void writeLine(const std::string& line);
    Uint32 elapsed() const;
    AppWindow* windowOf(Uint32 windowId) const;
    void trackPointer(const SDL_Event& event);
    void takeKey(const SDL_Event& event);
    void takeText(const SDL_Event& event);
    void writeHeldKey();
    void recordExpectation();
    void checkWindows();
    bool textReceiverEdits(AppWindow* aw) const;
    bool quitting() const;

    GuiEngine* mEngine = nullptr;
    std::unique_ptr<GuiScreenplayRecorder> mRecorder;
    FILE* mFile = nullptr;
    std::string mPath;
    std::string mError;
    bool mWriteFailed = false;
    bool mFinished = false;
    Uint32 mStart = 0;
    Uint32 mNow = 0;

    // The windows as last seen, to notice those that open and close.
    struct KnownWindow {
        Uint32 id;
        std::string title;
    };
    std::vector<KnownWindow> mWindows;

    // The real pointer, from the latest mouse event.
    Uint32 mPointerWindow = 0;
    int mPointerX = 0;
    int mPointerY = 0;

    // What an event began before the program handled it, finished after.
    Held mHeld = Held::None;
    GuiScreenplayRecorder::Spot mHeldSpot;
    Uint8 mHeldButton = 0;
    std::vector<SDL_Rect> mPopupsBefore;

    // A key press waits for the text it may produce: typed into a text field, the text
    // replays it; elsewhere the key does.
    bool mKeyPending = false;
    Uint32 mKeyMs = 0;
    std::string mKeyTitle;  // the key's window may close while it is handled
    SDL_Keycode mKeySym = SDLK_UNKNOWN;
    Uint16 mKeyMod = KMOD_NONE;
};
