#pragma once

#include "controls/GuiButton.h"

// A 16 x 16 box with a cross when checked and the caption to its right; always a toggle.
class GuiCheckBox : public GuiButton {
public:
    GuiCheckBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                const std::string& label, TTF_Font* font, int flags);

    const char* className() const override { return "GuiCheckBox"; }
    void render(SDL_Renderer* renderer) override;
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
};
