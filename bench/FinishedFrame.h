#pragma once

// One frame as the engine draws it, finished: the window with its render caches, read back
// (a pixel) so that the frame is rasterised before the step ends, as a presented frame is;
// then the textures retired three frames ago go. A frame only flushed would leave llvmpipe
// to pile step upon step into one ever larger scene, which costs fresh memory a step and
// leaves the rasterising unmeasured.

#include <SDL.h>

#include "engine/AppWindow.h"
#include "engine/GuiWindow.h"
#include "engine/RetireBins.h"

inline void finishFrame(SDL_Renderer* renderer) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    AfterPresentDestroyOld(renderer);
}

inline void drawFinishedFrame(AppWindow* aw) {
    aw->main_window->render(aw->renderer);
    finishFrame(aw->renderer);
}
