#pragma once

#include <cairo.h>

#include <vector>

#include "core/GuiObject.h"

/// A cairo drawing context on a 32-bit image buffer that the owner paints whenever it likes;
/// drawing the panel uploads the pixels into a streaming texture, at most at the chosen rate
/// and, if asked, only after contentChanged. The texture replaces what lies beneath (no
/// blending). By default the panel keeps its right and bottom margins when the window grows.
///
/// An owner that paints the whole buffer for every frame mostly repaints the same pixels: the
/// panel keeps a copy of what it uploaded last and uploads, and lets the window draw again,
/// only the box of pixels that differ from it.
class GuiCairoPanel : public GuiObject {
public:
    /// A panel of width x height pixels (at least 1 x 1) with its buffer, context and, given a
    /// renderer, its texture; without a renderer it draws nothing. color is not drawn.
    GuiCairoPanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                  SDL_Renderer* renderer);
    /// Frees buffer, surface, context and texture.
    ~GuiCairoPanel() override;

    /// At most fps uploads per second; 0 or less uploads on every drawing.
    void setTargetFPS(int fps);
    /// Owners ask this before painting, so that they paint no more often than the panel uploads.
    bool needsRedraw() const;
    /// On: upload only after contentChanged (or a resize). Off (the default): upload at every
    /// drawing the rate allows.
    void setUploadOnlyWhenChanged(bool on) { mUploadOnlyWhenChanged = on; }
    /// The buffer changed: upload it at the next drawing, and ask for a frame.
    void contentChanged();
    /// The owner painted only inside area (panel coordinates) since the last upload: the next
    /// upload looks for changed pixels only there, so that an owner that paints a small part
    /// of a large canvas pays for that part; an owner that names its areas upload after upload
    /// is taken at its word, and the panel keeps no copy of its pixels to compare. Areas named
    /// before an upload add up; the whole buffer is looked at again once the owner paints
    /// without naming an area.
    void contentChanged(const SDL_Rect& area);
    /// True while the panel keeps a copy of its last upload (as much memory as the buffer) to
    /// find the pixels that changed.
    bool keepsUploadCopy() const { return !mUploaded.empty(); }
    /// Whether the width and the height follow the window's size, keeping the right and bottom
    /// margins (both on by default).
    void setFollowWindowSize(bool width, bool height) {
        mFollowWindowWidth = width;
        mFollowWindowHeight = height;
    }

    const char* className() const override { return "GuiCairoPanel"; }
    bool wantsRenderCache() const override { return false; }
    bool isOpaque() const override { return mTexture != nullptr; }
    bool prepareChanges(SDL_Renderer* renderer, SDL_Rect& changed) override;
    void render(SDL_Renderer* renderer) override;
    /// Makes a new buffer, surface, context and texture of w x h pixels (at least 1 x 1):
    /// earlier drawing is lost, and a context obtained before must not be used after it.
    void resize(SDL_Renderer* renderer, int w, int h) override;
    /// Resizes the panel so that it keeps its right and bottom margins, in the directions
    /// setFollowWindowSize allows.
    void followWindowSize(SDL_Renderer* renderer, int oldW, int oldH, int w, int h) override;
    /// Makes the canvas and the texture anew when a sizer gave the panel another size.
    void refreshLayout() override;
    /// Differs for every canvas any panel made (at construction and every resize), so that an
    /// owner that paints only what changed knows when the whole canvas wants painting.
    unsigned long canvasSerial() const { return mCanvasSerial; }

    /// The buffer the context paints on, height x stride bytes of cairo ARGB32; malloc'ed and
    /// owned by the panel.
    unsigned char* mPixels = nullptr;
    /// The cairo image surface over mPixels; owned by the panel.
    cairo_surface_t* mCSurface = nullptr;
    /// The owner's drawing context; owned by the panel and replaced by every resize.
    cairo_t* mCr = nullptr;
    /// The streaming texture the pixels are uploaded into; null without a renderer.
    SDL_Texture* mTexture = nullptr;
    /// Bytes per row of mPixels.
    int mStride = 0;
    /// Shortest time between uploads in milliseconds (setTargetFPS), 0 for none.
    Uint32 mUpdateIntervalMs = 0;
    /// The clock's ticks at the last upload.
    Uint32 mLastUpdateTicks = 0;
    /// Uploads wait for contentChanged (setUploadOnlyWhenChanged).
    bool mUploadOnlyWhenChanged = false;
    /// contentChanged (or a resize) came after the last upload.
    bool mContentChanged = true;
    /// Width and height follow the window's size (setFollowWindowSize).
    /// @{
    bool mFollowWindowWidth = true;
    bool mFollowWindowHeight = true;
    /// @}

private:
    void release();
    // Uploads what changed, as rate and setting allow; returns the box of changed pixels in
    // panel coordinates (empty when none).
    SDL_Rect upload();
    SDL_Rect changedBox();

    SDL_Renderer* mTextureRenderer = nullptr;
    // The pixels as last uploaded (empty: none kept).
    std::vector<unsigned char> mUploaded;
    // The last upload followed a painting without a named area.
    bool mUnnamedBefore = false;
    // Uploads of named areas since the last one without; from kNamedUploadsBeforeNoCopy on,
    // no copy is kept.
    int mNamedInARow = 0;
    static constexpr int kNamedUploadsBeforeNoCopy = 3;
    // prepareChanges uploaded for the drawing that follows it.
    bool mPrepared = false;
    // Every change since the last upload was named with its area (so there was one), and
    // mPaintedArea holds their bounding box.
    bool mOnlyPaintedArea = false;
    SDL_Rect mPaintedArea{0, 0, 0, 0};
    unsigned long mCanvasSerial = 0;
};
