#include "engine/GuiAtlasShelves.h"

#include <algorithm>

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
