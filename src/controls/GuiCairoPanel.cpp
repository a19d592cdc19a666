#include "controls/GuiCairoPanel.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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
    mUploaded.clear();
    mUnnamedBefore = false;
    mNamedInARow = 0;
    mPrepared = false;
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
    mOnlyPaintedArea = false;
    GuiEngine::requestFrame();
}

void GuiCairoPanel::contentChanged(const SDL_Rect& area) {
    if (!mContentChanged) {
        mOnlyPaintedArea = true;
        mPaintedArea = SDL_Rect{0, 0, 0, 0};
    }
    if (mOnlyPaintedArea) {
        SDL_UnionRect(&mPaintedArea, &area, &mPaintedArea);
    }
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
    mOnlyPaintedArea = false;
    static unsigned long canvases = 0;
    mCanvasSerial = ++canvases;
}

// A sizer sets the size without resize(): the canvas follows here, so that it never holds
// fewer pixels than the panel covers and uploads.
void GuiCairoPanel::refreshLayout() {
    if (mCSurface && (cairo_image_surface_get_width(mCSurface) != mWidth ||
                      cairo_image_surface_get_height(mCSurface) != mHeight)) {
        resize(mTextureRenderer, mWidth, mHeight);
    }
}

// What changed since the last upload: the bounding box of the pixels that differ from a copy
// of it, which takes them over (whole rows are compared first; only rows that differ are
// searched for their ends), within the named areas when the owner named them. The copy costs
// as much memory as the buffer, so it is kept only while it helps: an owner that names its
// areas upload after upload is taken at its word, without one. Without a copy a named area
// counts as changed, and so does the whole buffer after a painting without one; a second
// painting without a named area in a row makes a copy again.
SDL_Rect GuiCairoPanel::changedBox() {
    const SDL_Rect buffer{0, 0, mWidth, mHeight};
    SDL_Rect area = buffer;
    if (mOnlyPaintedArea) {
        if (!SDL_IntersectRect(&mPaintedArea, &buffer, &area)) {
            area = SDL_Rect{0, 0, 0, 0};
        }
        mUnnamedBefore = false;
        mNamedInARow = std::min(mNamedInARow + 1, kNamedUploadsBeforeNoCopy);
        if (mNamedInARow == kNamedUploadsBeforeNoCopy) {
            std::vector<unsigned char>().swap(mUploaded);
        }
    } else {
        mNamedInARow = 0;
    }
    const size_t size = static_cast<size_t>(mHeight) * mStride;
    if (mUploaded.size() != size) {
        if (mOnlyPaintedArea) {
            return area;
        }
        if (mUnnamedBefore) {
            mUploaded.assign(mPixels, mPixels + size);
        }
        mUnnamedBefore = true;
        return buffer;
    }
    if (SDL_RectEmpty(&area)) {
        return area;
    }
    const int areaEnd = area.x + area.w;
    const size_t rowBytes = static_cast<size_t>(area.w) * 4;
    int left = areaEnd;
    int right = -1;
    int top = -1;
    int bottom = -1;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const unsigned char* now = mPixels + static_cast<size_t>(y) * mStride;
        unsigned char* last = mUploaded.data() + static_cast<size_t>(y) * mStride;
        if (std::memcmp(now + area.x * 4, last + area.x * 4, rowBytes) == 0) {
            continue;
        }
        // In steps of 16 pixels, then pixel by pixel.
        int first = area.x;
        while (first + 16 <= areaEnd && std::memcmp(now + first * 4, last + first * 4, 64) == 0) {
            first += 16;
        }
        while (std::memcmp(now + first * 4, last + first * 4, 4) == 0) {
            ++first;
        }
        int end = areaEnd;
        while (end - 16 >= first && std::memcmp(now + (end - 16) * 4, last + (end - 16) * 4, 64) == 0) {
            end -= 16;
        }
        --end;
        while (std::memcmp(now + end * 4, last + end * 4, 4) == 0) {
            --end;
        }
        std::memcpy(last + first * 4, now + first * 4, static_cast<size_t>(end - first + 1) * 4);
        left = std::min(left, first);
        right = std::max(right, end);
        if (top < 0) {
            top = y;
        }
        bottom = y;
    }
    if (top < 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

SDL_Rect GuiCairoPanel::upload() {
    if (!needsRedraw() || (!mContentChanged && mUploadOnlyWhenChanged)) {
        if (mContentChanged) {
            // Held back by the upload rate: the frame that shows it comes when the rate allows.
            requestFrameAt(mLastUpdateTicks + mUpdateIntervalMs);
        }
        return SDL_Rect{0, 0, 0, 0};
    }
    cairo_surface_flush(mCSurface);
    const SDL_Rect box = changedBox();
    if (box.w > 0) {
        SDL_UpdateTexture(mTexture, &box, mPixels + static_cast<size_t>(box.y) * mStride + box.x * 4,
                          mStride);
    }
    mLastUpdateTicks = GuiClock::now();
    mContentChanged = false;
    mOnlyPaintedArea = false;
    return box;
}

bool GuiCairoPanel::prepareChanges(SDL_Renderer* renderer, SDL_Rect& changed) {
    if (!renderer || !mTexture) {
        return false;
    }
    const SDL_Rect box = upload();
    mPrepared = true;
    changed = SDL_Rect{mX + box.x, mY + box.y, box.w, box.h};
    return true;
}

void GuiCairoPanel::render(SDL_Renderer* renderer) {
    if (!renderer || !mTexture) {
        return;
    }
    // Drawn inside a container, the panel is not prepared by the window.
    if (!mPrepared) {
        upload();
    }
    mPrepared = false;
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
