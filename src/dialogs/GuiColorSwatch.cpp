/*
 * Draws a preset square with a frame in FRAME_COLOR over its fill, and turns a press followed by a
 * release inside it into a GUI_CMD_BUTTON command from the owning window.
 */
#include "dialogs/GuiColorSwatch.h"

#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"

GuiColorSwatch::GuiColorSwatch(GuiObject* parent, int id, int x, int y, int w, int h, SDL_Color color)
    : GuiObject(parent, id, x, y, w, h, color) {}

void GuiColorSwatch::render(SDL_Renderer* renderer) {
    GuiObject::render(renderer);
    GuiDrawRect(renderer, FRAME_COLOR, rect());
}

void GuiColorSwatch::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent&) {
    // Only a press that began on the swatch can become a click.
    mPressed = true;
}

// A release outside (or the window's cancelling release at -1, -1) ends the press quietly.
void GuiColorSwatch::onMouseUp(GuiEvent&, const SDL_MouseButtonEvent& e) {
    const bool click = mPressed && contains(e.x, e.y);
    mPressed = false;
    if (click && mOwner) {
        mOwner->dispatchCommand(GUI_CMD_BUTTON, mId, 0, this);
    }
}
