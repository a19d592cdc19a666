#pragma once

#include <SDL.h>
#include <vector>

// Textures that a renderer may still use in a frame in flight are retired here and
// destroyed a few presents later, in bulk.
struct RetireBins {
    static constexpr int kDefaultDelay = 3;
    int delay = kDefaultDelay;
    std::vector<SDL_Texture*> bins[kDefaultDelay];
    int idx = 0;
};

void EnqueueTextureForDestruction(SDL_Renderer* renderer, SDL_Texture* texture);
// Called after the renderer presented a frame.
void AfterPresentDestroyOld(SDL_Renderer* renderer);
// Called before the renderer itself is destroyed: all its retired textures go now, and
// every per-renderer cache registered below forgets the renderer.
void OnRendererDestroyed(SDL_Renderer* renderer);
void DestroyAllRetired();

// Per-renderer caches (glyph textures, text textures, small pictures) register here to
// learn when a renderer goes away.
using RendererDestroyedListener = void (*)(SDL_Renderer* renderer);
void AddRendererDestroyedListener(RendererDestroyedListener listener);
