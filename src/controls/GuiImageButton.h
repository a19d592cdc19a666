#pragma once

#include "controls/GuiButton.h"

// A button that shows a picture instead of a caption: the built-in one until loadPNG
// replaces it. Reacts to the mouse like GuiButton (push, toggle or auto-repeat).
class GuiImageButton : public GuiButton {
public:
    GuiImageButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   SDL_Renderer* renderer, int flags);
    ~GuiImageButton() override;

    // Despite the name, any picture format SDL_image reads.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();

    const char* className() const override { return "GuiImageButton"; }
    bool repaintsOnInvalidate() const override { return true; }
    bool wantsRenderCache() const override { return false; }
    void render(SDL_Renderer* renderer) override;

    SDL_Texture* mTexture = nullptr;
    int mImgW = 0;
    int mImgH = 0;
    std::string mPath;  // empty for the built-in picture

private:
    void dropTexture();

    SDL_Renderer* mTextureRenderer = nullptr;  // the renderer that owns mTexture
};
