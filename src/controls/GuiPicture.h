#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

// What every picture control shares: loading a picture into a blended texture with the
// toolkit's log lines, handing a texture back for deferred destruction, and the rule that
// fits a picture into an area with its aspect ratio kept.
class GuiPicture {
public:
    // Any format SDL_image reads. On failure logs the reason and returns null.
    static SDL_Texture* loadFile(SDL_Renderer* renderer, const std::string& path, int& w, int& h);
    static SDL_Texture* loadMemory(SDL_Renderer* renderer, const unsigned char* data, std::size_t size,
                                   int& w, int& h);
    // The renderer may still draw the texture in the frame in flight.
    static void release(SDL_Renderer* renderer, SDL_Texture*& texture);
    // The picture iw x ih scaled into (px, py, pw, ph), centred; (px, py, 0, 0) when a
    // size is not positive. May scale up.
    static SDL_Rect fit(int px, int py, int pw, int ph, int iw, int ih);

private:
    static SDL_Texture* toTexture(SDL_Renderer* renderer, SDL_Surface* surface, int& w, int& h);
};
