#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "controls/GuiNumericControl.h"

/// Direction in which a GuiGauge fills.
enum GuiGaugeOrientation {
    GUI_GAUGE_HORIZONTAL = 0,  ///< fills from the left
    GUI_GAUGE_VERTICAL = 1     ///< fills from the bottom
};

/// A progress bar with its percentage in the middle; a vertical bar grows from the bottom.
/// Shows a value, never reports one. The range starts as 0..100 at value 0.
class GuiGauge : public GuiNumericControl {
public:
    /// A gauge drawing background, fill and a one-pixel border in the given colours and the
    /// percentage in font (none for null).
    GuiGauge(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
             SDL_Color fill, SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation);

    /// Sets the value at percent (limited to 0..100) of the way through the range; NaN is
    /// ignored.
    void setProgress(double percent);
    /// How far the value lies through the range, 0 to 100.
    double getProgressPercent() const;
    /// The drawn percentage, e.g. "43%" for 42.6 %.
    std::string percentText() const;
    /// Shows or hides the percentage (shown by default).
    void setShowText(bool show);
    /// Changes the direction in which the bar fills.
    void setOrientation(GuiGaugeOrientation orientation);
    /// Changes the colours of background, bar and border.
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color border);
    /// The font of the percentage; null hides it. Not owned.
    void setFont(TTF_Font* font);

    const char* className() const override { return "GuiGauge"; }

    bool acceptsClickAnywhere() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }
    bool isOpaque() const override { return mBackgroundColor.a == 255; }

    /// Colours of background, bar and border (setColors).
    /// @{
    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;
    SDL_Color mBorderColor;
    /// @}
    /// The percentage is drawn (setShowText).
    bool mShowText = true;
    /// Direction of filling (setOrientation).
    GuiGaugeOrientation mOrientation;
    /// Font of the percentage, null for none (setFont); not owned.
    TTF_Font* mFont;

private:
    SDL_Rect barRect() const;
};
