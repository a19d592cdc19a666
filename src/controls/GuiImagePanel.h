#pragma once

#include <string>

#include "core/GuiObject.h"

// Shows a picture scaled to fit its rectangle with the aspect ratio kept, on an optional
// background (mColor, transparent unless the owner gives it alpha), and reports any click
// as GUI_CMD_IMAGE_PANEL.
class GuiImagePanel : public GuiObject {
public:
    GuiImagePanel(GuiObject* parent, int id, int x, int y, int width, int height, SDL_Color color);
    ~GuiImagePanel() override;

    // Despite the name, any picture format SDL_image reads. The old picture goes first; the
    // path stays until a load succeeds.
    bool loadPNG(SDL_Renderer* renderer, const std::string& path);
    void clearImage();

    const char* className() const override { return "GuiImagePanel"; }
    bool repaintsOnInvalidate() const override { return true; }

    bool acceptsClickAnywhere() const override { return true; }
    void render(SDL_Renderer* renderer) override;
    void onMouseDown(GuiEvent& ge, const SDL_MouseButtonEvent& e) override;

    SDL_Texture* mTexture = nullptr;
    int mImgW = 0;
    int mImgH = 0;
    std::string mPath;  // the last file loaded successfully

private:
    void dropTexture();

    SDL_Renderer* mTextureRenderer = nullptr;  // the renderer that owns mTexture
};
