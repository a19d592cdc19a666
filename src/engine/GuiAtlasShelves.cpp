#include "engine/GuiAtlasShelves.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kGap = 1;

}  // namespace

bool GuiAtlasShelves::place(int w, int h, SDL_Rect& rect) {
    if (mShelfX > 0 && mShelfX + w > mWidth) {
        mShelfY += mShelfH + kGap;
        mShelfX = 0;
        mShelfH = 0;
    }
    if (mShelfX + w > mWidth || mShelfY + h > mHeight) {
        return false;
    }
    rect = SDL_Rect{mShelfX, mShelfY, w, h};
    mShelfX += w + kGap;
    mShelfH = std::max(mShelfH, h);
    return true;
}

// SDL chooses format and blend mode for a texture made from a surface; a one-pixel surface
// tells which. The page itself is made empty and cleared strip by strip from a small block
// of zeros: a blank surface of its size would touch as much memory again, and first touches
// of memory are what a new page costs most.
SDL_Texture* GuiAtlasShelves::makePage(SDL_Renderer* renderer, int w, int h, Uint32 surfaceFormat) {
    SDL_Surface* probe = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, surfaceFormat);
    SDL_Texture* probeTexture = probe ? SDL_CreateTextureFromSurface(renderer, probe) : nullptr;
    SDL_FreeSurface(probe);
    if (!probeTexture) {
        return nullptr;
    }
    Uint32 format = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_QueryTexture(probeTexture, &format, nullptr, nullptr, nullptr);
    SDL_GetTextureBlendMode(probeTexture, &blend);
    SDL_DestroyTexture(probeTexture);
    SDL_Texture* page = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!page) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(page, blend);
    constexpr int kStripRows = 16;
    const int pitch = w * SDL_BYTESPERPIXEL(format);
    const std::vector<Uint8> zeros(static_cast<size_t>(pitch) * kStripRows, 0);
    for (int y = 0; y < h; y += kStripRows) {
        const SDL_Rect strip{0, y, w, std::min(kStripRows, h - y)};
        if (SDL_UpdateTexture(page, &strip, zeros.data(), pitch) != 0) {
            SDL_DestroyTexture(page);
            return nullptr;
        }
    }
    return page;
}

bool GuiAtlasShelves::upload(SDL_Texture* page, Uint32 pageFormat, const SDL_Rect& rect, Uint32 format,
                             const void* pixels, int pitch) {
    if (format == pageFormat) {
        return SDL_UpdateTexture(page, &rect, pixels, pitch) == 0;
    }
    std::vector<Uint32> converted(static_cast<size_t>(rect.w) * rect.h);
    return SDL_ConvertPixels(rect.w, rect.h, format, pixels, pitch, pageFormat, converted.data(),
                             rect.w * 4) == 0 &&
           SDL_UpdateTexture(page, &rect, converted.data(), rect.w * 4) == 0;
}
