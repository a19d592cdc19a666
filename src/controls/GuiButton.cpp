#include "controls/GuiButton.h"

#include "engine/GuiClock.h"
#include "engine/GuiDraw.h"
#include "engine/GuiEngine.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

namespace {

constexpr SDL_Color BEVEL_LIGHT = GUI_COLOR_WHITE;
constexpr SDL_Color BEVEL_DARK{128, 128, 128, 255};
constexpr SDL_Color BEVEL_PRESSED = GUI_COLOR_FACE;

void line(SDL_Renderer* r, int x1, int y1, int x2, int y2) {
    SDL_RenderDrawLine(r, x1, y1, x2, y2);
}

}  // namespace

GuiButton::GuiButton(const std::string& label, SDL_Rect rect, int id, int flags)
    : GuiButton(nullptr, id, rect.x, rect.y, rect.w, rect.h, GUI_COLOR_FACE, label, GuiDefaultFont, flags) {}

GuiButton::GuiButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                     const std::string& label, TTF_Font* font, int flags)
    : GuiObject(parent, id, x, y, width, height, color), mLabel(label), mFlags(flags), mFont(font) {
    // Transparent face: the bevel is drawn until a background colour is set.
    mColor.a = 0;
    if ((flags & GUI_BUTTON_FLAG_TOGGLE) && (flags & GUI_BUTTON_FLAG_AUTOREPEAT)) {
        ZK_ERROR(
            "GuiButton %d: GUI_BUTTON_FLAG_TOGGLE + GUI_BUTTON_FLAG_AUTOREPEAT combined - not supported (see "
            "GuiButton), auto-repeat will be ignored",
            id);
    }
}

void GuiButton::setBackgroundColor(SDL_Color color) {
    mColor = color;
    invalidate();
}

bool GuiButton::repeats() const {
    return (mFlags & GUI_BUTTON_FLAG_AUTOREPEAT) && !isToggle();
}

// ---------------------------------------------------------------------------------------
// Drawing

void GuiButton::renderFrame(SDL_Renderer* r) {
    const int x = mX;
    const int y = mY;
    const int w = mWidth;
    const int h = mHeight;
    // Two pixels wide, reaching column x + w and row y + h, corners left out.
    GuiSetDrawColor(r, GUI_COLOR_BLACK);
    line(r, x + 1, y, x + w - 1, y);
    line(r, x, y + 1, x + w, y + 1);
    line(r, x, y + h - 1, x + w, y + h - 1);
    line(r, x + 1, y + h, x + w - 1, y + h);
    line(r, x, y + 1, x, y + h - 1);
    line(r, x + 1, y + 1, x + 1, y + h - 1);
    line(r, x + w, y + 1, x + w, y + h - 1);
    line(r, x + w - 1, y + 1, x + w - 1, y + h - 1);
    if (mColor.a != 0) {
        GuiFillRect(r, mColor, SDL_Rect{x + 2, y + 2, w - 3, h - 3});
        return;
    }
    GuiSetDrawColor(r, mIsPressed ? BEVEL_PRESSED : BEVEL_LIGHT);
    line(r, x + 2, y + 2, x + w - 3, y + 2);
    line(r, x + 2, y + 3, x + w - 4, y + 3);
    line(r, x + 2, y + 2, x + 2, y + h - 3);
    line(r, x + 3, y + 2, x + 3, y + h - 4);
    GuiSetDrawColor(r, mIsPressed ? BEVEL_PRESSED : BEVEL_DARK);
    line(r, x + 2, y + h - 2, x + w - 3, y + h - 2);
    line(r, x + 3, y + h - 3, x + w - 3, y + h - 3);
    line(r, x + w - 2, y + 2, x + w - 2, y + h - 2);
    line(r, x + w - 3, y + 3, x + w - 3, y + h - 2);
}

void GuiButton::render(SDL_Renderer* renderer) {
    renderFrame(renderer);
    int tw = 0;
    int th = 0;
    if (mLabel.empty() || !GuiTextPainter::measure(mFont, mLabel, tw, th)) {
        return;
    }
    const int tx = mX + (mWidth - tw) / 2;
    const int ty = mY + (mHeight - th) / 2 + (mIsPressed ? 1 : 0);
    GuiTextPainter::draw(renderer, mFont, mLabel, GUI_COLOR_BLACK, tx, ty);
}

// ---------------------------------------------------------------------------------------
// Input

void GuiButton::reportButtonDown() {
    if (zkDebugOn(ZK_LEVEL_INFO)) {
        zkPrintLine(stdout, "BUTTON DOWN");
    }
}

void GuiButton::notifyToggled() {
    // By index: a callback may append further callbacks.
    for (size_t i = 0; i < onToggled.size(); ++i) {
        onToggled[i](this, mIsPressed);
    }
}

void GuiButton::reportToggled() {
    if (mOwner) {
        mOwner->dispatchCommand(GUI_CMD_TOGGLED, mId, mIsPressed ? 1 : 0, this);
    }
}

void GuiButton::toggleByUser() {
    mIsPressed = !mIsPressed;
    invalidate();
    notifyToggled();
    reportToggled();
}

void GuiButton::toggleByMouse() {
    reportButtonDown();
    toggleByUser();
}

void GuiButton::pressPushButton() {
    mIsPressed = true;
    reportButtonDown();
    mPressStartTicks = GuiClock::now();
    mLastRepeatTicks = mPressStartTicks;
    mAutoRepeatFired = false;
    invalidate();
    notifyToggled();
}

bool GuiButton::strictlyInside(int x, int y) const {
    return mX < x && x < mX + mWidth && mY < y && y < mY + mHeight;
}

void GuiButton::releasePushButton(int x, int y) {
    // Only the release of a press that began on this button is a click: a release that
    // reaches the focused button after a press elsewhere must not fire it.
    const bool wasPressed = mIsPressed;
    mIsPressed = false;
    invalidate();
    if (wasPressed && !mAutoRepeatFired && strictlyInside(x, y)) {
        sendClick();
    }
}

void GuiButton::sendClick() {
    if (mOwner) {
        mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
    }
}

// Any mouse button counts.
void GuiButton::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent&) {
    if (isToggle()) {
        toggleByMouse();
    } else {
        pressPushButton();
    }
}

void GuiButton::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    if (!isToggle()) {
        mPressKey = 0;
        releasePushButton(e.x, e.y);
    }
}

// Space or Return (also on the keypad) without Ctrl, Alt or the system key: those belong to
// shortcuts.
bool GuiButton::isPressKey(const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    return (key == SDLK_SPACE || key == SDLK_RETURN || key == SDLK_KP_ENTER) &&
           (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
}

// The key presses a push button as the mouse does, so it is drawn sunken (and an
// auto-repeat button repeats) while the key is held; its release is the click. A toggle
// flips at once.
void GuiButton::onKeyDown(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (!isPressKey(e) || e.repeat) {
        return;
    }
    if (isToggle()) {
        toggleByUser();
    } else if (!mIsPressed) {
        mPressKey = e.keysym.sym;
        pressPushButton();
    }
}

void GuiButton::onKeyUp(GuiEvent&, const SDL_KeyboardEvent& e) {
    if (isToggle() || mPressKey == 0 || e.keysym.sym != mPressKey) {
        return;
    }
    mPressKey = 0;
    const bool wasPressed = mIsPressed;
    mIsPressed = false;
    invalidate();
    if (wasPressed && !mAutoRepeatFired) {
        sendClick();
    }
}

// A key that pressed the button and comes up elsewhere is no click.
void GuiButton::loseFocus() {
    if (mPressKey != 0 && !isToggle()) {
        mPressKey = 0;
        mIsPressed = false;
        invalidate();
    }
    GuiObject::loseFocus();
}

void GuiButton::update(Uint32 now) {
    if (!repeats() || !mIsPressed) {
        return;
    }
    // Unsigned differences stay right across the tick counter's wrap.
    if (now - mPressStartTicks < mRepeatDelay || now - mLastRepeatTicks < mRepeatInterval) {
        requestFrameAt(GuiClock::later(mPressStartTicks + mRepeatDelay, mLastRepeatTicks + mRepeatInterval));
        return;
    }
    mLastRepeatTicks = now;
    mAutoRepeatFired = true;
    // Asked before the click: what the program does on it may take the button away.
    requestFrameAt(now + mRepeatInterval);
    sendClick();
}

// ---------------------------------------------------------------------------------------
// Value text

bool GuiButton::getPressedValue(std::string& out) const {
    out = mIsPressed ? "1" : "0";
    return true;
}

bool GuiButton::setPressedValue(const std::string& text) {
    bool value = false;
    if (!parseValue(text, value)) {
        return false;
    }
    if (value == mIsPressed) {
        return true;
    }
    mIsPressed = value;
    invalidate();
    notifyToggled();
    reportToggled();
    return true;
}

bool GuiButton::getValueText(std::string& out) const {
    return isToggle() && getPressedValue(out);
}

bool GuiButton::setValueText(const std::string& text) {
    return isToggle() && setPressedValue(text);
}
