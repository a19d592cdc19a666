#pragma once

#include "controls/GuiButton.h"

/// A 16 x 16 box with a cross when checked and the caption to its right; always a toggle.
/// Reports a change as GUI_CMD_TOGGLED (param 1 checked, 0 not) and through onToggled; its
/// value text is "1" or "0".
class GuiCheckBox : public GuiButton {
public:
    /// A check box with the caption label in font, 25 pixels right of the box's left edge;
    /// GUI_BUTTON_FLAG_TOGGLE is added to flags. color is not drawn.
    GuiCheckBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                const std::string& label, TTF_Font* font, int flags);

    const char* className() const override { return "GuiCheckBox"; }
    void render(SDL_Renderer* renderer) override;
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }
};
