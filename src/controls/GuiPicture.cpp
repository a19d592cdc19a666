/*
 * loadFile and loadMemory decode a picture into a surface, and toTexture turns that surface into a
 * blended texture and reports its size. release disposes of a texture, and fit computes the
 * aspect-preserving rectangle used at draw time.
 */
#include "controls/GuiPicture.h"

#include <SDL_image.h>

#include <algorithm>

#include "engine/RetireBins.h"
#include "zentak/zkDebug.h"

SDL_Texture* GuiPicture::toTexture(SDL_Renderer* renderer, SDL_Surface* surface, int& w, int& h) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) {
        ZK_ERROR("SDL_CreateTextureFromSurface failed: %s", SDL_GetError());
    } else {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        w = surface->w;
        h = surface->h;
    }
    // The surface is freed on both paths; w and h are written only on success.
    SDL_FreeSurface(surface);
    return texture;
}

SDL_Texture* GuiPicture::loadFile(SDL_Renderer* renderer, const std::string& path, int& w, int& h) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        ZK_ERROR("IMG_Load failed for '%s': %s", path.c_str(), IMG_GetError());
        return nullptr;
    }
    return toTexture(renderer, surface, w, h);
}

SDL_Texture* GuiPicture::loadMemory(SDL_Renderer* renderer, const unsigned char* data, std::size_t size,
                                    int& w, int& h) {
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // freesrc 1 makes SDL_image close rw, and "PNG" is the type hint for the data.
    SDL_Surface* surface = rw ? IMG_LoadTyped_RW(rw, 1, "PNG") : nullptr;
    if (!surface) {
        ZK_ERROR("IMG_LoadTyped_RW failed: %s", IMG_GetError());
        return nullptr;
    }
    return toTexture(renderer, surface, w, h);
}

void GuiPicture::release(SDL_Renderer* renderer, SDL_Texture*& texture) {
    if (!texture) {
        return;
    }
    if (renderer) {
        EnqueueTextureForDestruction(renderer, texture);
    } else {
        SDL_DestroyTexture(texture);
    }
    // Nulls the caller's pointer, so a second release does nothing.
    texture = nullptr;
}

SDL_Rect GuiPicture::fit(int px, int py, int pw, int ph, int iw, int ih) {
    if (pw <= 0 || ph <= 0 || iw <= 0 || ih <= 0) {
        return SDL_Rect{px, py, 0, 0};
    }
    // The smaller ratio keeps both sides inside the area. E.g. area 100 x 50 and picture 200 x 200
    // give s = 0.25, i.e. 50 x 50 at (px + 25, py).
    const double s = std::min(static_cast<double>(pw) / iw, static_cast<double>(ph) / ih);
    // Truncated, but at least one pixel.
    const int w = std::max(1, static_cast<int>(iw * s));
    const int h = std::max(1, static_cast<int>(ih * s));
    return SDL_Rect{px + (pw - w) / 2, py + (ph - h) / 2, w, h};
}
