#pragma once

#include <string>

#include "core/GuiObject.h"

/// Shows a picture scaled to fit its rectangle with the aspect ratio kept, on an optional
/// background (mColor, transparent unless the owner gives it alpha), and reports any click
/// as GUI_CMD_IMAGE_PANEL.
class GuiImagePanel : public GuiObject {
public:
    /// An empty panel; the background takes color with alpha 0 (not drawn).
    GuiImagePanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    /// Frees the picture's texture.
    ~GuiImagePanel() override;

    /// Despite the name, any picture format SDL_image reads. The old picture goes first, so a
    /// failed load (false) leaves none; the path stays until a load succeeds.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    /// Removes the picture and forgets its path.
    void clearImage();

    const char* className() const override { return "GuiImagePanel"; }
    bool repaintsOnInvalidate() const override { return true; }

    bool acceptsClickAnywhere() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    /// Any mouse button sends GUI_CMD_IMAGE_PANEL with param 0.
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;

    /// The picture, null for none; owned by the panel.
    SDL_Texture* mTexture = nullptr;
    /// Size of the picture in pixels, 0 x 0 without one.
    /// @{
    int mImgW = 0;
    int mImgH = 0;
    /// @}
    /// The last file loaded successfully.
    std::string mPath;

private:
    void dropTexture();

    SDL_Renderer* mTextureRenderer = nullptr;  // the renderer that owns mTexture
};
