#pragma once

#include "controls/GuiButton.h"

/// A ring with a dot when selected and the caption to its right; always a toggle. Groups
/// (GuiButtonGroup) make radio buttons exclusive; a second click deselects. Reports a change
/// as GUI_CMD_TOGGLED (param 1 selected, 0 not) and through onToggled; its value text is "1"
/// or "0".
class GuiRadioButton : public GuiButton {
public:
    /// A radio button with the caption label in font, 24 pixels right of the ring's left edge;
    /// GUI_BUTTON_FLAG_TOGGLE is added to flags. color is not drawn.
    GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& label, TTF_Font* font, int flags);

    const char* className() const override { return "GuiRadioButton"; }
    void render(SDL_Renderer* renderer) override;
    bool getValueText(std::string& out) const override { return getPressedValue(out); }
    bool setValueText(const std::string& text) override { return setPressedValue(text); }

    /// Fills the disc of radius r around (cx, cy) in the renderer's draw colour: the points
    /// (cx + dx, cy + dy) with dx² + dy² ≤ r², drawn as one row of pixels per dy.
    static void fillDisc(SDL_Renderer* renderer, int cx, int cy, int r);
};
