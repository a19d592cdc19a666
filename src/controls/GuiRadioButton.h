#pragma once

#include "controls/GuiButton.h"

// A ring with a dot when selected and the caption to its right; always a toggle. Groups
// (GuiButtonGroup) make radio buttons exclusive; a second click deselects.
class GuiRadioButton : public GuiButton {
public:
    GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& label, TTF_Font* font, int flags);

    const char* className() const override { return "GuiRadioButton"; }
    void render(SDL_Renderer* renderer) override;
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }

    // The points (cx + dx, cy + dy) with dx² + dy² ≤ r², drawn point by point.
    static void fillDisc(SDL_Renderer* renderer, int cx, int cy, int r);
};
