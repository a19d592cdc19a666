#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "runner/ScreenplaySyntax.h"

// Turns what a user did, already resolved to window titles, names and points, into the
// lines of a screenplay that does it again: clicks and drags, hovers that opened or closed
// something, the wheel, keys, typed text, windows that opened and closed, the pauses
// between, expectations and the end. Plain logic: the live recorder (GuiInputRecorder)
// watches the program's events and feeds it; every line goes to the sink as soon as it is
// certain.
class GuiScreenplayRecorder {
public:
    // How a screenplay reaches a point again.
    enum class Reach {
        Point,    // only by its coordinates (name, if any, is the control there)
        Control,  // by the control's name: its click point does what this point did
        Part,     // by the name of a part (a menu item, a notebook tab)
    };
    struct Spot {
        std::string window;  // title of the window
        int x = 0;           // window coordinates
        int y = 0;
        std::string name;
        Reach reach = Reach::Point;
    };
    using LineSink = std::function<void(const std::string&)>;

    // Seconds a window step waits for its window.
    static constexpr double kWindowTimeout = 5;
    // Pauses shorter than this are not written (the replay's glides take at least as long);
    // longer ones are rounded to a tenth and capped.
    static constexpr Uint32 kMinPauseMs = 500;
    static constexpr Uint32 kMaxPauseMs = 3000;
    // A press held longer than this is written as mouse_down, wait, mouse_up.
    static constexpr Uint32 kLongPressMs = 500;
    // A release farther than this from its press (either axis) ends a drag.
    static constexpr int kDragSlop = 3;
    // Seconds of the glide to a hovered point.
    static constexpr double kHoverGlide = 0.3;
    // Text typed and wheel turns with pauses shorter than this make one step.
    static constexpr Uint32 kMergeGapMs = 1000;
    // Bytes of one type step: one SDL text-input event.
    static constexpr std::size_t kMaxTypeBytes = 31;

    // The replay starts in firstWindow, as the runner starts in the main window.
    GuiScreenplayRecorder(std::string firstWindow, LineSink sink);

    // ms counts from the start of the recording.
    void press(Uint32 ms, const Spot& at, Uint8 button);
    void release(Uint32 ms, const Spot& at, Uint8 button);
    // While something is open (a menu), the pointer went to another part of it or changed
    // what is open (a submenu, another menu of the bar): the replay takes the same way.
    void hover(Uint32 ms, const Spot& at);
    void wheel(Uint32 ms, const Spot& at, int steps);
    void key(Uint32 ms, const std::string& window, SDL_Keycode key, Uint16 mod);
    void text(Uint32 ms, const std::string& window, const std::string& text);
    // An input method's composition so far (empty: it was dropped).
    void composition(Uint32 ms, const std::string& window, const std::string& text);
    void windowOpened(const std::string& title);
    void windowClosed(const std::string& title);
    // ref names a control (or control.part) of window whose value text is value.
    void expect(const std::string& window, const std::string& ref, const std::string& value);
    // A comment line, for what the recording could not write as a step.
    void note(const std::string& text);
    // Writes typed text and wheel turns that have rested for kMergeGapMs.
    void idle(Uint32 ms);
    // The session ended normally: a press still held is dropped (it ended the program).
    void finish();

    // The pieces of a typed text as type arguments: at most kMaxTypeBytes bytes each, cut
    // only between UTF-8 characters, each one a token the parser reads back unchanged. Line
    // feeds and zero bytes, which no token can hold, are left out.
    static std::vector<std::string> typePieces(const std::string& text);

private:
    struct Pending {
        bool active = false;
        Uint32 firstMs = 0;
        Uint32 lastMs = 0;
    };

    bool quote(const std::vector<std::string>& texts, std::vector<std::string>& tokens);
    void emit(const std::string& keyword, const std::vector<std::string>& args);
    void flushText();
    void flushWheel();
    void flushPending();
    void beginAction(Uint32 ms, const std::string& window);
    void switchWindow(const std::string& window);
    void moveTo(const Spot& at, const std::string& seconds = {});
    void moveToPoint(const Spot& at);
    static bool sameSpot(const Spot& a, const Spot& b);
    static bool knownButton(Uint8 button);
    static std::vector<std::string> buttonArgs(Uint8 button);

    screenplay::Quoting mQuoting = screenplay::Quoting::Plain;
    std::string mWindow;  // the replay's current window; empty after it closed
    LineSink mSink;
    Uint32 mLastActionMs = 0;

    // Where the replay's pointer is, as the last move put it.
    bool mPointerKnown = false;
    Spot mPointer;

    // A press not yet released: click or drag is known only at the release.
    bool mPressed = false;
    bool mDownWritten = false;
    Uint32 mPressMs = 0;
    Uint8 mButton = 0;
    Spot mPressSpot;

    Pending mText;
    std::string mTextWindow;
    std::string mTextBytes;

    Pending mWheel;
    Spot mWheelSpot;
    int mWheelSteps = 0;
};
