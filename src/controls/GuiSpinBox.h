#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "controls/GuiNumericModel.h"
#include "core/GuiObject.h"

// A number with "+" and "-" buttons at its right edge that step the value and repeat while
// held. Every step that changes the value, and a setValueText that does, is reported as
// GUI_CMD_SPINBOX_CHANGED with param -1 (the value is getValue()); setValue reports nothing.
class GuiSpinBox : public GuiObject, public GuiNumericModel {
public:
    GuiSpinBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
               SDL_Color border, SDL_Color text, TTF_Font* font, double minValue, double maxValue,
               double value, double step);

    void setRange(double minValue, double maxValue);
    void setValue(double value);
    // Accepted only for a finite step > 0.
    void setStep(double step);
    double getStep() const { return mStep; }
    void setColors(SDL_Color background, SDL_Color border, SDL_Color text);
    void setFont(TTF_Font* font);
    // The drawn value: whole numbers for a whole step, else two decimals.
    std::string displayText() const;

    const char* className() const override { return "GuiSpinBox"; }
    bool acceptsFocus() const override { return true; }
    void handleEvent(GuiEvent& ge) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void update(Uint32 now) override;
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override { updateLayout(); }
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    double mStep = 1;
    SDL_Color mBackgroundColor;
    SDL_Color mBorderColor;
    SDL_Color mTextColor;
    TTF_Font* mFont;
    int mButtonWidth = 16;
    SDL_Rect mUpRect{};
    SDL_Rect mDownRect{};
    SDL_Rect mTextRect{};
    bool mUpPressed = false;
    bool mDownPressed = false;
    Uint32 mPressStartTicks = 0;
    Uint32 mLastRepeatTicks = 0;
    Uint32 mRepeatDelay = 400;
    Uint32 mRepeatInterval = 60;

private:
    void updateLayout();
    // Containers may move the control without telling it; the rectangles follow lazily.
    void ensureLayout();
    void applyRepeat(Uint32 now);
    void stepBy(int direction);
    void reportIfChanged(double before);
    void press(int mx, int my);
    void drawTexts(SDL_Renderer* renderer);

    SDL_Rect mLayoutFor{};  // the control rectangle the button rectangles were computed for
};
