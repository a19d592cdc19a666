// The baseline of the gallery's frame cost: a window of the gallery's size that is only
// cleared and presented, at the engine's pace, with the renderer SDL chooses for the same
// flags (SDL_RENDER_DRIVER picks another). Prints its CPU time per frame (LoopCpu.h).
// Usage: bare_loop [FRAMES [WARMUP]]

#include <SDL.h>

#include "LoopCpu.h"

int main(int argc, char** argv) {
    const loopcpu::Options options = loopcpu::parseOptions(argc, argv);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    if (!loopcpu::openWindow("bare_loop", window, renderer)) {
        return 2;
    }
    auto pass = [&] {
        const Uint32 start = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        const Uint32 spent = SDL_GetTicks() - start;
        if (spent < loopcpu::FRAME_MS) {
            SDL_Delay(loopcpu::FRAME_MS - spent);
        }
    };
    loopcpu::measure("bare", renderer, options, pass);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
