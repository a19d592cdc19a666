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

SDL_Texture* GuiAtlasShelves::makePage(SDL_Renderer* renderer, int w, int h, Uint32 surfaceFormat) {
    SDL_Surface* blank = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surfaceFormat);
    if (!blank) {
        return nullptr;
    }
    SDL_FillRect(blank, nullptr, 0);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, blank);
    SDL_FreeSurface(blank);
    return texture;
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
