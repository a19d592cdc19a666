#pragma once

#include <cairo.h>

#include <vector>

#include "core/GuiObject.h"

// A cairo drawing context on a 32-bit image buffer that the owner paints whenever it likes;
// drawing the panel uploads the pixels into a streaming texture, at most at the chosen rate
// and, if asked, only after contentChanged. The texture replaces what lies beneath (no
// blending). By default the panel keeps its right and bottom margins when the window grows.
//
// An owner that paints the whole buffer for every frame mostly repaints the same pixels: the
// panel keeps a copy of what it uploaded last and uploads, and lets the window draw again,
// only the box of pixels that differ from it.
class GuiCairoPanel : public GuiObject {
public:
    GuiCairoPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                  SDL_Renderer* renderer);
    ~GuiCairoPanel() override;

    // At most fps uploads per second; 0 or less uploads on every drawing.
    void setTargetFPS(int fps);
    // Owners ask this before painting, so that they paint no more often than the panel uploads.
    bool needsRedraw() const;
    void setUploadOnlyWhenChanged(bool on) { mUploadOnlyWhenChanged = on; }
    // The buffer changed: upload it at the next drawing.
    void contentChanged();
    void setFollowWindowSize(bool width, bool height) {
        mFollowWindowWidth = width;
        mFollowWindowHeight = height;
    }

    const char* className() const override { return "GuiCairoPanel"; }
    bool wantsRenderCache() const override { return false; }
    bool isOpaque() const override { return mTexture != nullptr; }
    bool prepareChanges(SDL_Renderer* renderer, SDL_Rect& changed) override;
    void render(SDL_Renderer* renderer) override;
    // Makes a new buffer, surface, context and texture: earlier drawing is lost, and a
    // context obtained before must not be used after it.
    void resize(SDL_Renderer* renderer, int w, int h) override;
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;

    unsigned char* mPixels = nullptr;  // height x stride bytes, malloc'ed
    cairo_surface_t* mCSurface = nullptr;
    cairo_t* mCr = nullptr;  // the owner's drawing context
    SDL_Texture* mTexture = nullptr;
    int mStride = 0;
    Uint32 mUpdateIntervalMs = 0;
    Uint32 mLastUpdateTicks = 0;
    bool mUploadOnlyWhenChanged = false;
    bool mContentChanged = true;
    bool mFollowWindowWidth = true;
    bool mFollowWindowHeight = true;

private:
    void release();
    // Uploads what changed, as rate and setting allow; returns the box of changed pixels in
    // panel coordinates (empty when none).
    SDL_Rect upload();
    SDL_Rect changedBox();

    SDL_Renderer* mTextureRenderer = nullptr;
    // The pixels as last uploaded (empty: the texture holds nothing known yet).
    std::vector<unsigned char> mUploaded;
    // prepareChanges uploaded for the drawing that follows it.
    bool mPrepared = false;
};
