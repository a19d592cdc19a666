/*
 * A check box is a toggle button: the inherited mouse and key handling flips mIsPressed, and
 * render draws a double-lined 16-pixel box, a cross while pressed, and the caption.
 */
#include "controls/GuiCheckBox.h"

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"

namespace {
constexpr int BOX = 16;
constexpr int LABEL_OFFSET = 25;
}  // namespace

GuiCheckBox::GuiCheckBox(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                         const std::string& label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, width, height, color, label, font, flags | GUI_BUTTON_FLAG_TOGGLE) {}

void GuiCheckBox::render(SDL_Renderer* r) {
    const int x = mX;
    const int y = mY;
    // Fills only the inside the two black outlines leave: 12 x 12 pixels starting at x+2.
    GuiFillRect(r, GUI_COLOR_WHITE, SDL_Rect{x + 2, y + 2, BOX - 4, BOX - 4});
    GuiSetDrawColor(r, GUI_COLOR_BLACK);
    SDL_Rect outer{x, y, BOX, BOX};
    SDL_Rect inner{x + 1, y + 1, BOX - 2, BOX - 2};
    SDL_RenderDrawRect(r, &outer);
    SDL_RenderDrawRect(r, &inner);
    if (mIsPressed) {
        // Three diagonals each way make a cross three pixels thick.
        const int left = x + 1;
        const int top = y + 1;
        // x+14 is the last pixel inside the inner outline (x+1 to x+14), so the cross stays within
        // it.
        const int right = x + 14;
        const int bottom = y + 14;
        for (int o = -1; o <= 1; ++o) {
            SDL_RenderDrawLine(r, left, top + o, right, bottom + o);
            SDL_RenderDrawLine(r, left, bottom - o, right, top - o);
        }
    }
    GuiTextPainter::draw(r, mFont, mLabel, GUI_COLOR_BLACK, x + LABEL_OFFSET, y);
}
