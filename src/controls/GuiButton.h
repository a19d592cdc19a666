#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GuiObject.h"

/// Bits of GuiButton::mFlags.
enum {
    GUI_BUTTON_FLAG_TOGGLE = 1,      ///< a press flips the latched state; no command is sent
    GUI_BUTTON_FLAG_AUTOREPEAT = 2,  ///< repeats its command while held (not with the toggle flag)
};

/// Push button with a two-pixel black frame, a bevel and a centred caption. Reports a click
/// as GUI_CMD_BUTTON; a toggle button latches instead and reports through onToggled and as
/// GUI_CMD_TOGGLED (param 1 on, 0 off). While it has the focus, Space and Return press it as
/// a click does (down with the key, the command when the key comes up) or flip a toggle.
class GuiButton : public GuiObject {
public:
    /// Called with the button and its new pressed state.
    using ToggledCallback = std::function<void(GuiButton*, bool)>;

    /// A button with the caption label in font; flags are GUI_BUTTON_FLAG_* bits. The face
    /// starts transparent (the bevel shows) whatever color says, until setBackgroundColor.
    /// Toggle and auto-repeat together are refused with an error message: it only toggles.
    GuiButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
              const std::string& label, TTF_Font* font, int flags);
    /// A push button (or, with flags, a toggle or auto-repeat one) in the default font, its id
    /// reported in its commands.
    GuiButton(const std::string& label, SDL_Rect rect, int id = -1, int flags = 0);

    /// Fills the face with color instead of the bevel; a colour with alpha 0 brings the bevel
    /// back.
    void setBackgroundColor(SDL_Color color);
    /// True when the button latches (GUI_BUTTON_FLAG_TOGGLE).
    bool isToggle() const { return (mFlags & GUI_BUTTON_FLAG_TOGGLE) != 0; }

    const char* className() const override { return "GuiButton"; }
    bool acceptsFocus() const override { return true; }

    bool acceptsClickAnywhere() const override { return true; }
    bool wantsRenderCache() const override { return true; }
    /// Sends the repeated GUI_CMD_BUTTON of a held auto-repeat button: the first after
    /// mRepeatDelay, then every mRepeatInterval milliseconds. A press that repeated sends no
    /// click on release.
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    /// Any mouse button presses a push button or flips a toggle.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    /// Releases a push button; the click is sent only when the press began on it and the
    /// release lies inside its frame.
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    /// Space or Return (also the keypad's Enter) without Ctrl, Alt or the system key presses a
    /// push button or flips a toggle; key repeats are ignored.
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    /// The release of the key that pressed a push button sends its click.
    void onKeyUp(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    /// A push button held down by a key comes up without a click.
    void loseFocus() override;
    /// A toggle button's state, "1" or "0"; false for a push button.
    bool getValueText(std::string& out) const override;
    /// Sets a toggle button's state from "1"/"0" (or another boolean text) as a user would:
    /// a change calls onToggled and sends GUI_CMD_TOGGLED. False for a push button or a text
    /// that is no boolean.
    bool setValueText(const std::string& text) override;

    /// The caption, drawn centred.
    std::string mLabel;
    /// Held down (a push button) or latched on (a toggle).
    bool mIsPressed = false;
    /// GUI_BUTTON_FLAG_* bits given at construction.
    int mFlags;
    /// Font of the caption; not owned.
    TTF_Font* mFont;
    /// Milliseconds an auto-repeat button is held before its first repeat.
    Uint32 mRepeatDelay = 400;
    /// Milliseconds between repeats of a held auto-repeat button.
    Uint32 mRepeatInterval = 60;
    /// Called in the order they were appended: with the new state when a toggle flips (by the
    /// user or setValueText), and with true when a push button goes down.
    std::vector<ToggledCallback> onToggled;
    /// Auto-repeat state: when the press began, when it last repeated, and whether it has
    /// repeated (then its release sends no click).
    /// @{
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    bool mAutoRepeatFired = false;
    /// @}

protected:
    /// Draws the frame and either the bevel (sunken while pressed) or the background colour.
    void renderFrame(SDL_Renderer* renderer);
    /// The pressed state as "1" or "0"; always true.
    bool getPressedValue(std::string& out) const;
    /// Sets the pressed state from a boolean text; a change calls onToggled and sends
    /// GUI_CMD_TOGGLED. False when the text is no boolean.
    bool setPressedValue(const std::string& text);
    /// Flips the latched state as a mouse press on a toggle-like button does.
    void toggleByMouse();
    /// Flips the latched state for the user: callbacks, then GUI_CMD_TOGGLED.
    void toggleByUser();
    /// Calls every onToggled callback with the current state.
    void notifyToggled();
    /// Sends GUI_CMD_TOGGLED with param 1 (on) or 0 (off) through the owner window.
    void reportToggled();
    /// Prints "BUTTON DOWN" on standard output when debug output is at info level.
    static void reportButtonDown();

private:
    bool repeats() const;
    void pressPushButton();
    void releasePushButton(int x, int y);
    bool strictlyInside(int x, int y) const;
    void sendClick();
    static bool isPressKey(const SDL_KeyboardEvent& e);

    // The key that holds a push button down (Space or Return), 0 while none does.
    SDL_Keycode mPressKey = 0;
};
