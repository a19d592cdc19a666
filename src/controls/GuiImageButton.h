#pragma once

#include "controls/GuiButton.h"

/// A button that shows a picture instead of a caption: the built-in one until loadPNG
/// replaces it. Reacts to the mouse like GuiButton (push, toggle or auto-repeat).
class GuiImageButton : public GuiButton {
public:
    /// A button with the built-in picture, its texture made with renderer; flags are
    /// GUI_BUTTON_FLAG_* bits. The face starts transparent, as with GuiButton.
    GuiImageButton(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color,
                   SDL_Renderer* renderer, int flags);
    /// Frees the picture's texture.
    ~GuiImageButton() override;

    /// Despite the name, any picture format SDL_image reads. The old picture goes first, so a
    /// failed load (false) leaves none; the path stays until a load succeeds. The picture is
    /// scaled to fit four pixels inside the frame, its aspect ratio kept.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    /// Removes the picture (the built-in one too), leaving the empty frame.
    void clearImage();

    const char* className() const override { return "GuiImageButton"; }
    bool repaintsOnInvalidate() const override { return true; }
    bool wantsRenderCache() const override { return false; }
    void render(SDL_Renderer* renderer) override;

    /// The picture, null for none; owned by the button.
    SDL_Texture* mTexture = nullptr;
    /// Size of the picture in pixels, 0 x 0 without one.
    /// @{
    int mImgW = 0;
    int mImgH = 0;
    /// @}
    /// The file of the picture; empty for the built-in picture.
    std::string mPath;

private:
    void dropTexture();

    SDL_Renderer* mTextureRenderer = nullptr;  // the renderer that owns mTexture
};
