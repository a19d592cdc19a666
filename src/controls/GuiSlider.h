#pragma once

#include <SDL.h>

#include "controls/GuiNumericModel.h"
#include "core/GuiObject.h"

enum GuiSliderOrientation { GUI_SLIDER_HORIZONTAL = 0, GUI_SLIDER_VERTICAL = 1 };

// A square knob on a track; the minimum is at the left or top. The value follows the mouse
// while dragging and GUI_SLIDER_CHANGED is sent once, on release.
class GuiSlider : public GuiObject, public GuiNumericModel {
public:
    GuiSlider(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
              SDL_Color fill, SDL_Color knob, double minValue, double maxValue, double value,
              GuiSliderOrientation orientation);

    void setRange(double minValue, double maxValue);
    void setValue(double value);
    void setFraction(double f);
    void setOrientation(GuiSliderOrientation orientation);
    GuiSliderOrientation getOrientation() const { return mOrientation; }
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color knob);
    void updateValueFromMouse(int mx, int my);

    const char* className() const override { return "GuiSlider"; }
    bool acceptsFocus() const override { return true; }
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }
    bool getValueText(std::string& out) const override;
    // Acts like a user change: sends GUI_CMD_SLIDER_CHANGED on success.
    bool setValueText(const std::string& text) override;

    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;
    SDL_Color mKnobColor;
    GuiSliderOrientation mOrientation;
    bool mDragging = false;
    int mLastMouseX = 0;
    int mLastMouseY = 0;

private:
    bool horizontal() const { return mOrientation == GUI_SLIDER_HORIZONTAL; }
    int knobSize() const { return (horizontal() ? mHeight : mWidth) - 4; }
    bool onSlider(int mx, int my) const;
    void sendChanged();
};
