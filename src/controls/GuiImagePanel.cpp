/*
 * Holds one owned texture, managed by loadPNG and clearImage as in GuiImageButton. render draws an
 * optional background and then the picture fitted into the whole rectangle, and any mouse press
 * goes to the owner as a command.
 */
#include "controls/GuiImagePanel.h"

#include "controls/GuiPicture.h"
#include "engine/GuiDraw.h"
#include "engine/GuiWindow.h"
#include "zentak/zkDebug.h"

GuiImagePanel::GuiImagePanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color)
    : GuiObject(parent, id, x, y, width, height, SDL_Color{color.r, color.g, color.b, 0}) {}

GuiImagePanel::~GuiImagePanel() {
    dropTexture();
}

void GuiImagePanel::dropTexture() {
    GuiPicture::release(mTextureRenderer, mTexture);
    mTextureRenderer = nullptr;
    mImgW = 0;
    mImgH = 0;
}

bool GuiImagePanel::loadPNG(SDL_Renderer* renderer, const std::string& path) {
    dropTexture();
    int w = 0;
    int h = 0;
    SDL_Texture* texture = GuiPicture::loadFile(renderer, path, w, h);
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

void GuiImagePanel::clearImage() {
    if (!mTexture) {
        return;
    }
    dropTexture();
    mPath.clear();
    invalidate();
}

void GuiImagePanel::render(SDL_Renderer* renderer) {
    if (!renderer) {
        return;
    }
    if (mColor.a != 0) {
        GuiFillRect(renderer, mColor, rect());
    }
    if (mTexture) {
        const SDL_Rect dst = GuiPicture::fit(mX, mY, mWidth, mHeight, mImgW, mImgH);
        // fit returns zero size for an empty panel or picture, and then nothing is copied.
        if (dst.w > 0) {
            SDL_RenderCopy(renderer, mTexture, nullptr, &dst);
        }
    }
}

void GuiImagePanel::onMouseDown(GuiEvent&, const SDL_MouseButtonEvent&) {
    // Without an owner the press is dropped.
    if (mOwner) {
        mOwner->dispatchCommand(GUI_CMD_IMAGE_PANEL, mId, 0, this);
    }
}
