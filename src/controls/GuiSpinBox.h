#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "controls/GuiNumericControl.h"
#include "core/GuiObject.h"

/// A number with "+" and "-" buttons at its right edge that step the value and repeat while
/// held. Every step that changes the value, and a setValueText that does, is reported as
/// GUI_CMD_SPINBOX_CHANGED with param -1 (the value is getValue()); setValue reports nothing.
class GuiSpinBox : public GuiNumericControl {
public:
    /// A spin box over minValue..maxValue at value, by the rules of setRange and setValue,
    /// stepping by step (1 when step is not a finite number > 0); the number is drawn
    /// right-aligned in font.
    GuiSpinBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
               SDL_Color border, SDL_Color text, TTF_Font* font, double minValue, double maxValue,
               double value, double step);

    /// Accepted only for a finite step > 0.
    void setStep(double step);
    /// The amount one press of "+" or "-" adds or takes away.
    double getStep() const { return mStep; }
    /// Changes the colours of background, border and text.
    void setColors(SDL_Color background, SDL_Color border, SDL_Color text);
    /// The font of number and signs; null draws no text. Not owned.
    void setFont(TTF_Font* font);
    /// The drawn value: whole numbers for a whole step, else two decimals.
    std::string displayText() const;

    const char* className() const override { return "GuiSpinBox"; }
    bool acceptsFocus() const override { return true; }
    void handleEvent(GuiEvent& ge) override;
    /// A press on "+" or "-" steps once and starts the repeat.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    /// Ends the press of "+" or "-".
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    /// Steps again while "+" or "-" is held: first after mRepeatDelay, then every
    /// mRepeatInterval milliseconds.
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override { updateLayout(); }
    bool wantsRenderCache() const override { return true; }

    /// The amount one step adds or takes away (setStep).
    double mStep = 1;
    /// Colours of background, border and text (setColors).
    /// @{
    SDL_Color mBackgroundColor;
    SDL_Color mBorderColor;
    SDL_Color mTextColor;
    /// @}
    /// Font of number and signs, null for none (setFont); not owned.
    TTF_Font* mFont;
    /// Width of the buttons' column: a third of the control, 16 to 24 pixels.
    int mButtonWidth = 16;
    /// Window rectangles of the "+" button, the "-" button and the number; they follow the
    /// control when it is moved or resized.
    /// @{
    SDL_Rect mUpRect{};
    SDL_Rect mDownRect{};
    SDL_Rect mTextRect{};
    /// @}
    /// "+" or "-" is held down.
    /// @{
    bool mUpPressed = false;
    bool mDownPressed = false;
    /// @}
    /// Repeat state: the clock's ticks when the press began and when it last stepped.
    /// @{
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    /// @}
    /// Milliseconds a button is held before its first repeat.
    Uint32 mRepeatDelay = 400;
    /// Milliseconds between repeats of a held button.
    Uint32 mRepeatInterval = 60;

private:
    void updateLayout();
    // Containers may move the control without telling it; the rectangles follow lazily.
    void ensureLayout();
    void applyRepeat(Uint32 now);
    void stepBy(int direction);
    void reportIfChanged(double before);
    /// A value text that changes the value is reported as GUI_CMD_SPINBOX_CHANGED.
    void onValueTextSet(double before) override;
    void press(int mx, int my);
    void drawTexts(SDL_Renderer* renderer);

    SDL_Rect mLayoutFor{};  // the control rectangle the button rectangles were computed for
};
