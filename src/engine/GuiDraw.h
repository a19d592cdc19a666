#pragma once

#include <SDL.h>

// Small drawing helpers every control uses.

inline void GuiSetDrawColor(SDL_Renderer* renderer, SDL_Color c) {
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
}

inline void GuiFillRect(SDL_Renderer* renderer, SDL_Color c, const SDL_Rect& rect) {
    GuiSetDrawColor(renderer, c);
    SDL_RenderFillRect(renderer, &rect);
}
