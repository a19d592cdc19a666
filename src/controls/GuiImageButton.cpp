/*
 * A GuiButton that shows a texture instead of a caption. The built-in picture is decoded from
 * memory at construction, loadPNG swaps in a file, and render draws the picture inside the frame
 * GuiButton paints. mTexture, mImgW, mImgH and mTextureRenderer change together through
 * dropTexture, so the size is 0 x 0 whenever no texture is held.
 */
#include "controls/GuiImageButton.h"

#include "controls/GuiPicture.h"
#include "controls/default_button.h"
#include "zentak/zkDebug.h"

GuiImageButton::GuiImageButton(GuiObject* parent, int id, int x, int y, int width, int height,
                               SDL_Color color, SDL_Renderer* renderer, int flags)
    : GuiButton(parent, id, x, y, width, height, color, "", nullptr, flags) {
    mTexture = GuiPicture::loadMemory(renderer, default_button_png, default_button_png_size, mImgW, mImgH);
    // Null when the built-in picture failed to decode, so release has nothing to hand back.
    mTextureRenderer = mTexture ? renderer : nullptr;
}

GuiImageButton::~GuiImageButton() {
    clearImage();
}

void GuiImageButton::dropTexture() {
    GuiPicture::release(mTextureRenderer, mTexture);
    mTextureRenderer = nullptr;
    mImgW = 0;
    mImgH = 0;
}

bool GuiImageButton::loadPNG(SDL_Renderer* renderer, const std::string& path) {
    // The old picture goes first; the path stays until a load succeeds.
    dropTexture();
    int w = 0;
    int h = 0;
    SDL_Texture* texture = GuiPicture::loadFile(renderer, path, w, h);
    // Invalidated before the failure check: the old picture is already gone and must leave the
    // screen even when the new one fails.
    invalidate();
    if (!texture) {
        return false;
    }
    mTexture = texture;
    mTextureRenderer = renderer;
    mImgW = w;
    mImgH = h;
    mPath = path;
    ZK_INFO("Loaded PNG '%s' (%dx%d)", path.c_str(), w, h);
    return true;
}

void GuiImageButton::clearImage() {
    if (!mTexture) {
        return;
    }
    dropTexture();
    mPath.clear();
    invalidate();
}

void GuiImageButton::render(SDL_Renderer* renderer) {
    if (!renderer) {
        return;
    }
    renderFrame(renderer);
    if (!mTexture) {
        return;
    }
    // 4 pixels clear of the frame and bevel; the picture sinks one pixel while pressed.
    const SDL_Rect dst =
        GuiPicture::fit(mX + 4, mY + 4 + (mIsPressed ? 1 : 0), mWidth - 8, mHeight - 8, mImgW, mImgH);
    SDL_RenderCopy(renderer, mTexture, nullptr, &dst);
}
