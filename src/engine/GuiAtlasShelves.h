#pragma once

#include <SDL.h>

// Where the pictures on one atlas page go: left to right along a shelf as high as its highest
// picture, and a new shelf below when a picture no longer fits beside the last. A gap of one
// pixel keeps filtering from reaching a neighbour.
class GuiAtlasShelves {
public:
    GuiAtlasShelves(int width, int height) : mWidth(width), mHeight(height) {}
    // Room for a w x h picture; false when the page has none left.
    bool place(int w, int h, SDL_Rect& rect);

    // A blank w x h page made the way a texture of one picture in surfaceFormat is made, so
    // that SDL picks the same texture format and blend mode for it; null on failure.
    static SDL_Texture* makePage(SDL_Renderer* renderer, int w, int h, Uint32 surfaceFormat);
    // The picture (4 bytes a pixel in format) written into rect of a page whose texture
    // format is pageFormat.
    static bool upload(SDL_Texture* page, Uint32 pageFormat, const SDL_Rect& rect, Uint32 format,
                       const void* pixels, int pitch);

private:
    int mWidth;
    int mHeight;
    int mShelfX = 0;
    int mShelfY = 0;
    int mShelfH = 0;
};
