#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "controls/GuiNumericModel.h"
#include "core/GuiObject.h"

enum GuiGaugeOrientation { GUI_GAUGE_HORIZONTAL = 0, GUI_GAUGE_VERTICAL = 1 };

// A progress bar with its percentage in the middle; a vertical bar grows from the bottom.
// Shows a value, never reports one.
class GuiGauge : public GuiObject, public GuiNumericModel {
public:
    GuiGauge(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color background,
             SDL_Color fill, SDL_Color border, TTF_Font* font, GuiGaugeOrientation orientation);

    void setRange(double minValue, double maxValue);
    void setValue(double value);
    void setProgress(double percent);
    void setFraction(double f);
    double getProgressPercent() const;
    // The drawn percentage, e.g. "43%" for 42.6 %.
    std::string percentText() const;
    void setShowText(bool show);
    void setOrientation(GuiGaugeOrientation orientation);
    void setColors(SDL_Color background, SDL_Color fill, SDL_Color border);
    void setFont(TTF_Font* font);

    const char* className() const override { return "GuiGauge"; }

    bool acceptsClickAnywhere() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void refreshLayout() override {}
    bool wantsRenderCache() const override { return true; }
    bool isOpaque() const override { return mBackgroundColor.a == 255; }
    bool getValueText(std::string& out) const override;
    bool setValueText(const std::string& text) override;

    SDL_Color mBackgroundColor;
    SDL_Color mFillColor;
    SDL_Color mBorderColor;
    bool mShowText = true;
    GuiGaugeOrientation mOrientation;
    TTF_Font* mFont;

private:
    SDL_Rect barRect() const;
};
