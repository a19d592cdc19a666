#pragma once

#include <SDL.h>

#include "controls/GuiNumericControl.h"

/// Direction of a GuiSlider's track.
enum GuiSliderOrientation {
    GUI_SLIDER_HORIZONTAL = 0,  ///< minimum at the left
    GUI_SLIDER_VERTICAL = 1     ///< minimum at the top
};

/// A square knob on a track; the minimum is at the left or top. A press moves the knob to
/// the pointer, the value follows the mouse while dragging, and GUI_CMD_SLIDER_CHANGED (param
/// -1; the value is getValue()) is sent once, on release.
class GuiSlider : public GuiNumericControl {
public:
    /// A slider over minValue..maxValue at value, by the rules of setRange and setValue, drawn
    /// with a background, a six-pixel track in fill, a knob and a black frame.
    GuiSlider(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
              SDL_Color fill, SDL_Color knob, double minValue, double maxValue, double value,
              GuiSliderOrientation orientation);

    /// Changes the direction of the track.
    void setOrientation(GuiSliderOrientation orientation);
    /// The direction of the track.
    GuiSliderOrientation getOrientation() const { return mOrientation; }
    /// Changes the colours of background, track and knob.
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color knob);
    /// Sets the value that puts the knob's centre under the window point (mx, my); reports
    /// nothing.
    void updateValueFromMouse(int mx, int my);

    const char* className() const override { return "GuiSlider"; }
    bool acceptsFocus() const override { return true; }
    /// A press on the slider starts a drag and moves the knob to the pointer.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseMotion(GuiEvent& ge, const SDL_MouseMotionEvent& e) override;
    /// Ends a drag and sends GUI_CMD_SLIDER_CHANGED.
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }

    /// Colours of background, track and knob (setColors).
    /// @{
    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;
    SDL_Color mKnobColor;
    /// @}
    /// Direction of the track (setOrientation).
    GuiSliderOrientation mOrientation;
    /// The knob is being dragged.
    bool mDragging = false;
    /// The pointer's last position during a drag, in window coordinates.
    /// @{
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    /// @}

private:
    bool horizontal() const { return mOrientation == GUI_SLIDER_HORIZONTAL; }
    int knobSize() const { return (horizontal() ? mHeight : mWidth) - 4; }
    bool onSlider(int mx, int my) const;
    void sendChanged();
    /// A value text acts like a user's change: GUI_CMD_SLIDER_CHANGED is sent.
    void onValueTextSet(double before) override;
};
