#include "controls/GuiCairoPanel.h"

#include <algorithm>
#include <cstdlib>

#include "controls/GuiPicture.h"
#include "engine/GuiClock.h"
#include "engine/GuiEngine.h"

GuiCairoPanel::GuiCairoPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                             SDL_Renderer* renderer)
    : GuiObject(parent, id, x, y, width, height, color) {
    resize(renderer, width, height);
}

GuiCairoPanel::~GuiCairoPanel() {
    release();
}

void GuiCairoPanel::release() {
    if (mCr) {
        cairo_destroy(mCr);
        mCr = nullptr;
    }
    if (mCSurface) {
        cairo_surface_destroy(mCSurface);
        mCSurface = nullptr;
    }
    GuiPicture::release(mTextureRenderer, mTexture);
    mTextureRenderer = nullptr;
    std::free(mPixels);
    mPixels = nullptr;
}

void GuiCairoPanel::setTargetFPS(int fps) {
    mUpdateIntervalMs = fps >= 1 ? static_cast<Uint32>(1000 / fps) : 0;
}

bool GuiCairoPanel::needsRedraw() const {
    // Unsigned difference: right also when the tick count wraps.
    return mUpdateIntervalMs == 0 || GuiClock::now() - mLastUpdateTicks >= mUpdateIntervalMs;
}

void GuiCairoPanel::contentChanged() {
    mContentChanged = true;
    GuiEngine::requestFrame();
}

void GuiCairoPanel::resize(SDL_Renderer* renderer, int w, int h) {
    // A buffer of at least one pixel, so that the owner always has a context to paint on.
    w = std::max(1, w);
    h = std::max(1, h);
    GuiObject::resize(renderer, w, h);
    release();
    mStride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, w);
    mPixels = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(h) * mStride));
    mCSurface = cairo_image_surface_create_for_data(mPixels, CAIRO_FORMAT_ARGB32, w, h, mStride);
    mCr = cairo_create(mCSurface);
    if (renderer) {
        // Cairo's ARGB32 is SDL's ARGB8888 in memory on every byte order cairo and SDL share.
        mTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        if (mTexture) {
            SDL_SetTextureBlendMode(mTexture, SDL_BLENDMODE_NONE);
            mTextureRenderer = renderer;
        }
    }
    mContentChanged = true;
}

void GuiCairoPanel::render(SDL_Renderer* renderer) {
    if (!renderer || !mTexture) {
        return;
    }
    if (needsRedraw() && (mContentChanged || !mUploadOnlyWhenChanged)) {
        cairo_surface_flush(mCSurface);
        SDL_UpdateTexture(mTexture, nullptr, mPixels, mStride);
        mLastUpdateTicks = GuiClock::now();
        mContentChanged = false;
    } else if (mContentChanged) {
        // Held back by the upload rate: the frame that shows it comes when the rate allows.
        requestFrameAt(mLastUpdateTicks + mUpdateIntervalMs);
    }
    const SDL_Rect dst = rect();
    SDL_RenderCopy(renderer, mTexture, nullptr, &dst);
}

void GuiCairoPanel::followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) {
    const int rightMargin = oldW - mX - mWidth;
    const int bottomMargin = oldH - mY - mHeight;
    const int newW = mFollowWindowWidth ? std::max(1, w - mX - rightMargin) : mWidth;
    const int newH = mFollowWindowHeight ? std::max(1, h - mY - bottomMargin) : mHeight;
    if (newW != mWidth || newH != mHeight) {
        resize(renderer, newW, newH);
    }
}
