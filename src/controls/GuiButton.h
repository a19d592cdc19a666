#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GuiObject.h"

// Bits of GuiButton::mFlags.
enum {
    GUI_BUTTON_FLAG_TOGGLE = 1,      // a press flips the latched state; no command is sent
    GUI_BUTTON_FLAG_AUTOREPEAT = 2,  // repeats its command while held (not with the toggle flag)
};

// Push button with a two-pixel black frame, a bevel and a centred caption. Reports a click
// as GUI_CMD_BUTTON; a toggle button latches instead and reports through onToggled and as
// GUI_CMD_TOGGLED (param 1 on, 0 off). While it has the focus, Space and Return press it as
// a click does (down with the key, the command when the key comes up) or flip a toggle.
class GuiButton : public GuiObject {
public:
    using ToggledCallback = std::function<void(GuiButton*, bool)>;

    GuiButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
              const std::string& label, TTF_Font* font, int flags);
    // A push button (or, with flags, a toggle or auto-repeat one) in the default font, its id
    // reported in its commands.
    GuiButton(const std::string& label, SDL_Rect rect, int id = -1, int flags = 0);

    // A colour with alpha 0 brings the bevel back.
    void setBackgroundColor(SDL_Color color);
    bool isToggle() const { return (mFlags & GUI_BUTTON_FLAG_TOGGLE) != 0; }

    const char* className() const override { return "GuiButton"; }
    bool acceptsFocus() const override { return true; }

    bool acceptsClickAnywhere() const override { return true; }
    bool wantsRenderCache() const override { return true; }
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onKeyDown(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void onKeyUp(GuiEvent& ge, const SDL_KeyboardEvent& e) override;
    void loseFocus() override;
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    std::string mLabel;
    bool mIsPressed = false;
    int mFlags;
    TTF_Font* mFont;
    Uint32 mRepeatDelay = 400;
    Uint32 mRepeatInterval = 60;
    std::vector<ToggledCallback> onToggled;  // called in the order they were appended
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    bool mAutoRepeatFired = false;

protected:
    void renderFrame(SDL_Renderer* renderer);
    bool getPressedValue(std::string& out) const;
    bool setPressedValue(const std::string& text);
    // Flips the latched state as a mouse press on a toggle-like button does.
    void toggleByMouse();
    // Flips the latched state for the user: callbacks, then GUI_CMD_TOGGLED.
    void toggleByUser();
    void notifyToggled();
    void reportToggled();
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
