#include "controls/GuiRadioButton.h"

#include <vector>

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"

namespace {
constexpr int MARK = 16;  // the ring is 17 pixels wide, centred 8 pixels into the control
constexpr int LABEL_OFFSET = 24;
}  // namespace

GuiRadioButton::GuiRadioButton(GuiObject* parent, int id, int x, int y, int width, int height,
                               SDL_Color color, const std::string& label, TTF_Font* font, int flags)
    : GuiButton(parent, id, x, y, width, height, color, label, font, flags | GUI_BUTTON_FLAG_TOGGLE) {}

// Rows of pixels rather than points: the same pixels, and with Mesa's llvmpipe a point costs
// a shader of its own where rectangles share the one every frame already uses.
void GuiRadioButton::fillDisc(SDL_Renderer* renderer, int cx, int cy, int r) {
    std::vector<SDL_Rect> rows;
    rows.reserve(static_cast<size_t>(2 * r + 1));
    for (int dy = -r; dy <= r; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= r * r) {
            ++half;
        }
        rows.push_back(SDL_Rect{cx - half, cy + dy, 2 * half + 1, 1});
    }
    SDL_RenderFillRects(renderer, rows.data(), static_cast<int>(rows.size()));
}

void GuiRadioButton::render(SDL_Renderer* r) {
    const int cx = mX + MARK / 2;
    const int cy = mY + MARK / 2;
    GuiSetDrawColor(r, GUI_COLOR_BLACK);
    fillDisc(r, cx, cy, 8);
    GuiSetDrawColor(r, GUI_COLOR_WHITE);
    fillDisc(r, cx, cy, 7);
    if (mIsPressed) {
        GuiSetDrawColor(r, GUI_COLOR_BLACK);
        fillDisc(r, cx, cy, 4);
    }
    int tw = 0;
    int th = 0;
    if (GuiTextPainter::measure(mFont, mLabel, tw, th)) {
        GuiTextPainter::draw(r, mFont, mLabel, GUI_COLOR_BLACK, mX + LABEL_OFFSET, mY + (MARK - th) / 2);
    }
}
