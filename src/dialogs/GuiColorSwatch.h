#pragma once

#include "core/GuiObject.h"

// One preset colour square of the colour picker: its colour is the object's colour, its id
// the preset's index. A click on it (press and release inside) sends GUI_CMD_BUTTON with
// that id.
class GuiColorSwatch : public GuiObject {
public:
    GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color);

    const char* className() const override { return "GuiColorSwatch"; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;
    void onMouseUp(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;

    /// The frame around a colour field of the picker.
    static constexpr SDL_Color FRAME_COLOR{80, 80, 80, 255};

    bool mPressed = false;
};
