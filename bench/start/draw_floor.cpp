// The floor of what drawing costs at start-up: a window of the gallery's size (as
// bare_loop's) that draws, once in each of three frames, only what any toolkit's frame
// needs: rectangles filled with and without blending, a blended texture of a text atlas
// page's size, drawing onto a target texture and copying it back. With Mesa's llvmpipe, the
// first of each kind of drawing compiles a shader; the bare program, which only clears,
// compiles none. scripts/bench_start.py starts it beside the bare program and the gallery.
// Usage: draw_floor

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "../loop/LoopCpu.h"

int main() {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!loopcpu::openWindow("draw_floor", window, renderer)) {
        return 2;
    }
    SDL_Texture* page =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1024, 256);
    SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                            loopcpu::WINDOW_W, 384);
    if (!page || !canvas) {
        std::fprintf(stderr, "textures: %s\n", SDL_GetError());
        return 2;
    }
    const std::vector<Uint32> pixels(1024 * 256, 0x80204060u);
    SDL_UpdateTexture(page, nullptr, pixels.data(), 1024 * 4);
    SDL_SetTextureBlendMode(page, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_BLEND);
    const SDL_Rect cached{0, 0, 300, 100};
    const SDL_Rect text{0, 0, 100, 20};
    for (int frame = 0; frame < 3; ++frame) {
        SDL_SetRenderTarget(renderer, canvas);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderFillRect(renderer, &cached);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 10, 20, 30, 255);
        const SDL_Rect label{10, 10, 100, 20};
        SDL_RenderFillRect(renderer, &label);
        SDL_RenderCopy(renderer, page, &text, &label);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, canvas, &cached, &cached);
        const SDL_Rect other{400, 400, 100, 20};
        SDL_RenderFillRect(renderer, &other);
        SDL_RenderCopy(renderer, page, &text, &other);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(canvas);
    SDL_DestroyTexture(page);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
