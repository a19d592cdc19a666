#include "layout/GuiPanel.h"

#include "engine/GuiDraw.h"
#include "engine/GuiTextPainter.h"
#include "layout/GuiSizer.h"

namespace {

constexpr SDL_Color FRAME_COLOR{120, 120, 120, 255};

}  // namespace

GuiPanel::GuiPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   const std::string& title, TTF_Font* titleFont)
    : GuiContainer(parent, id, x, y, width, height, color), mTitle(title), mTitleFont(titleFont) {}

void GuiPanel::setTitle(const std::string& title) {
    mTitle = title;
    layout();
    invalidate();
}

void GuiPanel::setTitleFont(TTF_Font* font) {
    mTitleFont = font;
    layout();
    invalidate();
}

// 4 = gap between the title line and the content.
int GuiPanel::contentTop() const {
    return hasFrame() ? mY + TTF_FontHeight(mTitleFont) + 4 : mY;
}

void GuiPanel::layout() {
    if (mSizer) {
        const int top = contentTop();
        mSizer->layout(mX, top, mWidth, mY + mHeight - top);
    }
}

void GuiPanel::reposition(int x, int y, int w, int h) {
    mX = x;
    mY = y;
    mWidth = w;
    mHeight = h;
    refreshLayout();
}

// A frame around the panel whose top line runs through the middle of the title; the title
// cuts it with a patch of the panel's colour.
void GuiPanel::renderFrame(SDL_Renderer* renderer) {
    const int fontH = TTF_FontHeight(mTitleFont);
    const int x = mX;
    const int y = mY;
    const int right = mX + mWidth - 1;
    const int bottom = mY + mHeight - 1;
    const int borderY = y + fontH / 2;
    GuiSetDrawColor(renderer, FRAME_COLOR);
    SDL_RenderDrawLine(renderer, x, borderY, right, borderY);
    SDL_RenderDrawLine(renderer, x, borderY, x, bottom);
    SDL_RenderDrawLine(renderer, right, borderY, right, bottom);
    SDL_RenderDrawLine(renderer, x, bottom, right, bottom);
    int tw = 0;
    int th = 0;
    if (!GuiTextPainter::measure(mTitleFont, mTitle, tw, th)) {
        return;
    }
    GuiFillRect(renderer, mColor, SDL_Rect{x + 4, borderY - fontH / 2, tw + 4, fontH});
    GuiTextPainter::draw(renderer, mTitleFont, mTitle, GUI_COLOR_BLACK, x + 6, y);
}

void GuiPanel::render(SDL_Renderer* renderer) {
    // A title wider than the panel, like every child, ends at the panel's edge.
    GuiClipScope clip(renderer, rect());
    GuiFillRect(renderer, mColor, rect());
    if (hasFrame()) {
        renderFrame(renderer);
    }
    renderChildren(renderer, clip.clip());
}
