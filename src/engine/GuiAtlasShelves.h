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

private:
    int mWidth;
    int mHeight;
    int mShelfX = 0;
    int mShelfY = 0;
    int mShelfH = 0;
};
