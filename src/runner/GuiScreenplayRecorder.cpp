#include "runner/GuiScreenplayRecorder.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "runner/ScreenplaySyntax.h"

using namespace screenplay;

namespace {

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

GuiScreenplayRecorder::GuiScreenplayRecorder(std::string firstWindow, LineSink sink)
    : mWindow(std::move(firstWindow)), mSink(std::move(sink)) {}

// ---------------------------------------------------------------------------------------
// What the user did

void GuiScreenplayRecorder::press(Uint32 ms, const Spot& at, Uint8 button) {
    if (!knownButton(button)) {
        return;
    }
    flushText();
    flushWheel();
    if (mPressed) {
        // A second button while one is held: from here on both are plain downs and ups.
        flushPending();
        moveToPoint(at);
        emit("mouse_down", buttonArgs(button));
        return;
    }
    mPressed = true;
    mDownWritten = false;
    mPressMs = ms;
    mButton = button;
    mPressSpot = at;
}

void GuiScreenplayRecorder::release(Uint32 ms, const Spot& at, Uint8 button) {
    if (!knownButton(button)) {
        return;
    }
    if (!mPressed || button != mButton) {
        // The press came before the recording, or is the second of two held buttons.
        if (mPressed) {
            moveToPoint(at);
            emit("mouse_up", buttonArgs(button));
        }
        return;
    }
    mPressed = false;
    const std::vector<std::string> args = buttonArgs(button);
    const bool dragged =
        std::abs(at.x - mPressSpot.x) > kDragSlop || std::abs(at.y - mPressSpot.y) > kDragSlop;
    if (mDownWritten) {
        if (dragged) {
            moveToPoint(at);
        }
        emit("mouse_up", args);
        mLastActionMs = ms;
        return;
    }
    beginAction(mPressMs, mPressSpot.window);
    moveTo(mPressSpot);
    const Uint32 held = ms - mPressMs;
    if (dragged) {
        emit("mouse_down", args);
        moveToPoint(at);
        emit("mouse_up", args);
    } else if (held > kLongPressMs) {
        emit("mouse_down", args);
        emit("wait", {formatSeconds(held / 1000.0)});
        emit("mouse_up", args);
    } else {
        emit("click", args);
    }
    mLastActionMs = ms;
}

void GuiScreenplayRecorder::hover(Uint32 ms, const Spot& at) {
    if (mPressed) {
        return;
    }
    flushText();
    flushWheel();
    // The glide itself is the pause: a short one, so the way through a menu stays the user's.
    switchWindow(at.window);
    moveTo(at, formatSeconds(kHoverGlide));
    mLastActionMs = ms;
}

void GuiScreenplayRecorder::wheel(Uint32 ms, const Spot& at, int steps) {
    if (steps == 0) {
        return;
    }
    flushText();
    const bool sameWay = (steps > 0) == (mWheelSteps > 0);
    if (mWheel.active && sameWay && sameSpot(at, mWheelSpot) && ms - mWheel.lastMs < kMergeGapMs) {
        mWheelSteps += steps;
        mWheel.lastMs = ms;
        return;
    }
    flushWheel();
    mWheel = Pending{true, ms, ms};
    mWheelSpot = at;
    mWheelSteps = steps;
}

void GuiScreenplayRecorder::key(Uint32 ms, const std::string& window, SDL_Keycode key, Uint16 mod) {
    flushText();
    flushWheel();
    flushPending();
    std::string name;
    if (!formatKey(key, mod, name)) {
        const char* sdlName = SDL_GetKeyName(key);
        note(std::string("Taste ohne Namen ausgelassen: ") + (sdlName && *sdlName ? sdlName : "?"));
        return;
    }
    beginAction(ms, window);
    emit("key", {name});
    mLastActionMs = ms;
}

void GuiScreenplayRecorder::text(Uint32 ms, const std::string& window, const std::string& text) {
    flushWheel();
    if (mText.active && window == mTextWindow && ms - mText.lastMs < kMergeGapMs) {
        mTextBytes += text;
        mText.lastMs = ms;
        return;
    }
    flushText();
    mText = Pending{true, ms, ms};
    mTextWindow = window;
    mTextBytes = text;
}

void GuiScreenplayRecorder::composition(Uint32 ms, const std::string& window, const std::string& text) {
    flushText();
    flushWheel();
    flushPending();
    // The event holds at most 31 bytes, as much as compose takes.
    beginAction(ms, window);
    emit("compose", {text});
    mLastActionMs = ms;
}

void GuiScreenplayRecorder::windowOpened(const std::string& title) {
    flushText();
    flushWheel();
    flushPending();
    emit("wait_window", {title, formatSeconds(kWindowTimeout)});
}

void GuiScreenplayRecorder::windowClosed(const std::string& title) {
    flushText();
    flushWheel();
    flushPending();
    emit("wait_window_closed", {title, formatSeconds(kWindowTimeout)});
    if (title == mWindow) {
        // The replay's window is gone: the next input names its window anew, even one of
        // the same title opened again.
        mWindow.clear();
        mPointerKnown = false;
    }
}

void GuiScreenplayRecorder::expect(const std::string& window, const std::string& ref,
                                   const std::string& value) {
    flushText();
    flushWheel();
    std::vector<std::string> tokens;
    if (!quote({ref, value}, tokens)) {
        note("expect " + ref + " ausgelassen: der Wert passt in keine Zeile");
        return;
    }
    switchWindow(window);
    mSink("expect " + tokens[0] + " " + tokens[1]);
}

void GuiScreenplayRecorder::note(const std::string& text) {
    std::string line = "# " + text;
    line.erase(std::remove_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\0'; }),
               line.end());
    mSink(line);
}

void GuiScreenplayRecorder::idle(Uint32 ms) {
    if (mText.active && ms - mText.lastMs >= kMergeGapMs) {
        flushText();
    }
    if (mWheel.active && ms - mWheel.lastMs >= kMergeGapMs) {
        flushWheel();
    }
}

void GuiScreenplayRecorder::finish() {
    flushText();
    flushWheel();
    mPressed = false;
    emit("finish", {});
}

// ---------------------------------------------------------------------------------------
// Writing

std::vector<std::string> GuiScreenplayRecorder::typePieces(const std::string& text) {
    std::string clean;
    clean.reserve(text.size());
    for (const char c : text) {
        if (c != '\n' && c != '\0') {
            clean += c;
        }
    }
    std::vector<std::string> pieces;
    size_t begin = 0;
    std::string token;
    while (begin < clean.size()) {
        // The smallest piece is one character (a byte of broken UTF-8 counts as one); a
        // single character is always a valid token.
        size_t oneChar = begin + 1;
        while (oneChar < clean.size() && oneChar - begin < kMaxTypeBytes &&
               isContinuationByte(clean[oneChar])) {
            ++oneChar;
        }
        size_t end = std::min(clean.size(), begin + kMaxTypeBytes);
        for (; end > oneChar; --end) {
            if ((end == clean.size() || !isContinuationByte(clean[end])) &&
                quoteArgument(clean.substr(begin, end - begin), token)) {
                break;
            }
        }
        pieces.push_back(clean.substr(begin, end - begin));
        begin = end;
    }
    return pieces;
}

// Plain quotes while they can hold every value; the first value they cannot hold switches
// the rest of the file to escapes, with the line that says so before the line that needs it.
// All tokens of a line are quoted alike.
bool GuiScreenplayRecorder::quote(const std::vector<std::string>& texts, std::vector<std::string>& tokens) {
    const auto quoteAll = [&](Quoting quoting) {
        tokens.assign(texts.size(), {});
        for (size_t i = 0; i < texts.size(); ++i) {
            if (!quoteArgument(texts[i], tokens[i], quoting)) {
                return false;
            }
        }
        return true;
    };
    if (quoteAll(mQuoting)) {
        return true;
    }
    if (mQuoting == Quoting::Plain && quoteAll(Quoting::Escapes)) {
        mQuoting = Quoting::Escapes;
        mSink(ESCAPES_KEYWORD);
        return true;
    }
    return false;
}

void GuiScreenplayRecorder::emit(const std::string& keyword, const std::vector<std::string>& args) {
    std::vector<std::string> tokens;
    if (!quote(args, tokens)) {
        note(keyword + " ausgelassen: ein Argument passt in keine Zeile");
        return;
    }
    std::string line = keyword;
    for (const std::string& token : tokens) {
        line += ' ';
        line += token;
    }
    mSink(line);
}

void GuiScreenplayRecorder::flushText() {
    if (!mText.active) {
        return;
    }
    mText.active = false;
    const std::vector<std::string> pieces = typePieces(mTextBytes);
    mTextBytes.clear();
    if (pieces.empty()) {
        return;
    }
    beginAction(mText.firstMs, mTextWindow);
    for (const std::string& piece : pieces) {
        emit("type", {piece});
    }
    mLastActionMs = mText.lastMs;
}

void GuiScreenplayRecorder::flushWheel() {
    if (!mWheel.active) {
        return;
    }
    mWheel.active = false;
    beginAction(mWheel.firstMs, mWheelSpot.window);
    moveTo(mWheelSpot);
    emit("wheel", {std::to_string(mWheelSteps)});
    mLastActionMs = mWheel.lastMs;
}

void GuiScreenplayRecorder::flushPending() {
    if (!mPressed || mDownWritten) {
        return;
    }
    beginAction(mPressMs, mPressSpot.window);
    moveTo(mPressSpot);
    emit("mouse_down", buttonArgs(mButton));
    mDownWritten = true;
    mLastActionMs = mPressMs;
}

void GuiScreenplayRecorder::beginAction(Uint32 ms, const std::string& window) {
    switchWindow(window);
    if (ms > mLastActionMs && ms - mLastActionMs >= kMinPauseMs) {
        const Uint32 pause = std::min(ms - mLastActionMs, kMaxPauseMs);
        emit("wait", {formatSeconds(pause / 1000.0)});
    }
}

void GuiScreenplayRecorder::switchWindow(const std::string& window) {
    if (window == mWindow) {
        return;
    }
    emit("window", {window});
    mWindow = window;
    mPointerKnown = false;
}

// The pointer to where a press or the wheel happened: by name where the name reaches the
// same, else to the point, with the control there named in a comment.
void GuiScreenplayRecorder::moveTo(const Spot& at, const std::string& seconds) {
    std::string token;
    if (at.reach != Reach::Point && !quoteArgument(at.name, token, mQuoting)) {
        // A name no token can hold is reached by its point, or the click would land elsewhere
        // (a point needs no escapes, so the file keeps its quoting).
        Spot point = at;
        point.reach = Reach::Point;
        moveTo(point, seconds);
        return;
    }
    if (mPointerKnown && sameSpot(mPointer, at)) {
        return;
    }
    std::vector<std::string> args;
    if (at.reach != Reach::Point) {
        args = {at.name};
    } else {
        if (!at.name.empty()) {
            note("auf " + at.name);
        }
        args = {std::to_string(at.x), std::to_string(at.y)};
    }
    if (!seconds.empty()) {
        args.push_back(seconds);
    }
    emit(at.reach != Reach::Point ? "move_to" : "move", args);
    mPointer = at;
    mPointerKnown = true;
}

// The end of a drag: where the button came up matters to the point (a slider's knob, a
// text selection), so only a part (a menu item) is named.
void GuiScreenplayRecorder::moveToPoint(const Spot& at) {
    if (at.reach == Reach::Part) {
        moveTo(at);
        return;
    }
    Spot point = at;
    point.reach = Reach::Point;
    point.name.clear();
    point.window = mWindow;
    moveTo(point);
}

bool GuiScreenplayRecorder::sameSpot(const Spot& a, const Spot& b) {
    if (a.window != b.window || a.reach != b.reach) {
        return false;
    }
    if (a.reach != Reach::Point) {
        return a.name == b.name;
    }
    // Within the slop: a double click's second press must not glide (that would take too
    // long for a double click).
    return std::abs(a.x - b.x) <= kDragSlop && std::abs(a.y - b.y) <= kDragSlop;
}

bool GuiScreenplayRecorder::knownButton(Uint8 button) {
    return button == SDL_BUTTON_LEFT || button == SDL_BUTTON_MIDDLE || button == SDL_BUTTON_RIGHT;
}

// The left button is the default and goes unnamed.
std::vector<std::string> GuiScreenplayRecorder::buttonArgs(Uint8 button) {
    if (button == SDL_BUTTON_MIDDLE) {
        return {"middle"};
    }
    if (button == SDL_BUTTON_RIGHT) {
        return {"right"};
    }
    return {};
}
