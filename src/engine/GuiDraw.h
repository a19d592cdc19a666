#pragma once

#include <SDL.h>

#include <vector>

// The one place for the colours the controls share and the small drawing helpers every
// control uses. A colour that only one control draws stays with that control.

constexpr SDL_Color GUI_COLOR_BLACK{0, 0, 0, 255};  // text, frames, outlines, the caret
constexpr SDL_Color GUI_COLOR_WHITE{255, 255, 255, 255};
constexpr SDL_Color GUI_COLOR_FACE{192, 192, 192, 255};            // face of buttons and bars
constexpr SDL_Color GUI_COLOR_HIGHLIGHT{0, 0, 150, 255};           // chosen menu entry or title
constexpr SDL_Color GUI_COLOR_HIGHLIGHT_EDGE{160, 160, 200, 255};  // its outline
constexpr SDL_Color GUI_COLOR_SCROLL_TRACK{230, 230, 230, 255};    // scroll bars of every control
constexpr SDL_Color GUI_COLOR_SCROLL_THUMB{160, 160, 160, 255};
constexpr SDL_Color GUI_COLOR_TOOLTIP{255, 255, 225, 255};

inline void GuiSetDrawColor(SDL_Renderer* renderer, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

// An opaque colour covers what lies beneath it, blended or not, so an opaque fill is drawn
// unblended: the same pixels, but the software renderer then fills whole rows at once where
// it would blend pixel by pixel. Other blend modes and translucent colours stay as they are.
inline void GuiFillRect(SDL_Renderer* renderer, SDL_Color c, const SDL_Rect& rect) {
    GuiSetDrawColor(renderer, c);
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (c.a != 255 || SDL_GetRenderDrawBlendMode(renderer, &mode) != 0 || mode != SDL_BLENDMODE_BLEND) {
        SDL_RenderFillRect(renderer, &rect);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

// The line from (x1, y1) to (x2, y2), both ends included, in the renderer's draw colour: the
// pixels SDL_RenderDrawLine sets (Bresenham's, clipped to the viewport first). A slanted line
// is drawn as one-pixel rectangles where SDL would draw points: with Mesa's llvmpipe a point
// costs a shader of its own where rectangles share the one every frame already uses.
inline void GuiDrawLine(SDL_Renderer* renderer, int x1, int y1, int x2, int y2) {
    if (x1 == x2 || y1 == y2) {
        SDL_RenderDrawLine(renderer, x1, y1, x2, y2);  // drawn as a rectangle already
        return;
    }
    SDL_Rect view;
    SDL_RenderGetViewport(renderer, &view);
    view.x = view.y = 0;
    if (!SDL_IntersectRectAndLine(&view, &x1, &y1, &x2, &y2)) {
        return;
    }
    const int dx = SDL_abs(x2 - x1);
    const int dy = SDL_abs(y2 - y1);
    const int sx = x1 > x2 ? -1 : 1;
    const int sy = y1 > y2 ? -1 : 1;
    const bool shallow = dx >= dy;
    const int along = shallow ? dx : dy;
    const int across = shallow ? dy : dx;
    std::vector<SDL_Rect> pixels;
    pixels.reserve(static_cast<size_t>(along) + 1);
    int d = 2 * across - along;
    for (int i = 0, x = x1, y = y1; i <= along; ++i) {
        pixels.push_back(SDL_Rect{x, y, 1, 1});
        if (d < 0) {
            d += 2 * across;
            x += shallow ? sx : 0;
            y += shallow ? 0 : sy;
        } else {
            d += 2 * (across - along);
            x += sx;
            y += sy;
        }
    }
    SDL_RenderFillRects(renderer, pixels.data(), static_cast<int>(pixels.size()));
}

// The rectangle's one-pixel outline, inside the rectangle.
inline void GuiDrawRect(SDL_Renderer* renderer, SDL_Color c, const SDL_Rect& rect) {
    GuiSetDrawColor(renderer, c);
    SDL_RenderDrawRect(renderer, &rect);
}

// Over a disabled control, after it was drawn: a translucent wash of the face colour, so
// that it looks dimmed whatever it draws.
inline void GuiDrawDisabledWash(SDL_Renderer* renderer, const SDL_Rect& rect) {
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    SDL_GetRenderDrawBlendMode(renderer, &mode);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    GuiFillRect(renderer, SDL_Color{GUI_COLOR_FACE.r, GUI_COLOR_FACE.g, GUI_COLOR_FACE.b, 150}, rect);
    SDL_SetRenderDrawBlendMode(renderer, mode);
}

// The keyboard focus: a dotted black frame along rect, every other pixel set. Drawn as
// one-pixel rectangles rather than points: the same pixels, and with Mesa's llvmpipe a point
// costs a shader of its own where rectangles share the one every frame already uses.
inline void GuiDrawFocusMark(SDL_Renderer* renderer, const SDL_Rect& rect) {
    std::vector<SDL_Rect> dots;
    dots.reserve(static_cast<size_t>(rect.w + rect.h) + 4);
    const int right = rect.x + rect.w - 1;
    const int bottom = rect.y + rect.h - 1;
    for (int x = rect.x; x <= right; x += 2) {
        dots.push_back({x, rect.y, 1, 1});
        dots.push_back({x, bottom, 1, 1});
    }
    for (int y = rect.y; y <= bottom; y += 2) {
        dots.push_back({rect.x, y, 1, 1});
        dots.push_back({right, y, 1, 1});
    }
    GuiSetDrawColor(renderer, GUI_COLOR_BLACK);
    SDL_RenderFillRects(renderer, dots.data(), static_cast<int>(dots.size()));
}

/// Narrows the renderer's clip to rect, inside a clip that a container set already, and gives
/// the previous clip back at the end of the scope, so nested containers clip their children
/// to the part that is visible in all of them.
class GuiClipScope {
public:
    /// Sets the clip of renderer to rect (window coordinates) within the clip in force.
    GuiClipScope(SDL_Renderer* renderer, const SDL_Rect& rect)
        : mRenderer(renderer), mHadClip(SDL_RenderIsClipEnabled(renderer)), mClip(rect) {
        if (mHadClip) {
            SDL_RenderGetClipRect(renderer, &mOuter);
            if (!SDL_IntersectRect(&rect, &mOuter, &mClip)) {
                mClip = SDL_Rect{rect.x, rect.y, 0, 0};
            }
        }
        SDL_RenderSetClipRect(renderer, &mClip);
    }
    /// Gives the previous clip back.
    ~GuiClipScope() { SDL_RenderSetClipRect(mRenderer, mHadClip ? &mOuter : nullptr); }
    GuiClipScope(const GuiClipScope&) = delete;
    GuiClipScope& operator=(const GuiClipScope&) = delete;

    /// The clip in force while the scope lasts; nothing outside it can show.
    const SDL_Rect& clip() const { return mClip; }

private:
    SDL_Renderer* mRenderer;
    bool mHadClip;
    SDL_Rect mOuter{};
    SDL_Rect mClip;
};
