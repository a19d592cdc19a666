#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <string>
#include <vector>

// One line of text for the controls that draw through SDL_ttf, in its visual order and with
// every character in a font that has it. A text whose characters the font all has and that
// holds nothing written right to left goes to SDL_ttf whole, as it always did: same width,
// same pixels. Any other text is cut into runs by the Unicode bidirectional algorithm
// (FriBidi), by font (the font itself or a fallback found through fontconfig) and by script;
// each run is shaped by HarfBuzz inside SDL_ttf in its direction and script (so Arabic joins),
// and the runs stand side by side in visual order on the font's baseline, one font height
// tall. The text itself is never changed: invalid UTF-8 reaches SDL_ttf as it is.
class GuiShapedText {
public:
    // A run of the text, left to right as shown.
    struct Run {
        std::size_t begin = 0;  // bytes of the text
        std::size_t end = 0;
        TTF_Font* font = nullptr;
        bool rightToLeft = false;
        int x = 0;  // left edge in the whole line
        int w = 0;
    };

    // Whether the text needs the run path (a character the font lacks or one written right
    // to left); false means SDL_ttf draws it alone.
    static bool needed(TTF_Font* font, const std::string& text);
    // Width and height as drawn; an empty text is 0 wide and one line high.
    static bool size(TTF_Font* font, const std::string& text, int& w, int& h);
    // The text drawn blended in the colour; null on failure or for an empty text.
    static SDL_Surface* render(TTF_Font* font, const std::string& text, SDL_Color color);
    // The visual runs of a text that needs them (empty otherwise).
    static std::vector<Run> runs(TTF_Font* font, const std::string& text);
    // Widest picture made, in pixels: larger than any texture a renderer takes.
    static constexpr int kMaxWidth = 16384;
};
