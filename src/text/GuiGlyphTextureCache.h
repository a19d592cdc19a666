#pragma once

#include <SDL.h>

class GuiGlyphCache;

// Where a glyph's picture lies: a texture and the rectangle in it.
struct GuiGlyphSprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
};

// Rendered glyphs, kept per renderer in atlas pages that all faces share, so a text control
// uploads each glyph once, and a whole visible band draws from one texture (the renderer can
// batch the copies instead of switching textures for every glyph). A glyph's picture is
// exactly the RGBA picture (the colour with the grey value as alpha) that a one-off upload
// makes, in the texture format SDL picks for such a picture, so cached and uncached drawing
// give the same pixels. The first page is small and each further one larger, so a window
// with a few short texts holds little texture memory. Pages go with their renderer
// (renderer-destroyed listener) or, once glyph caches that started afresh have left half of
// them unused, through the deferred destruction.
class GuiGlyphTextureCache {
public:
    // The glyph in the colour; false when it has no grey bitmap or SDL fails.
    static bool sprite(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex, SDL_Color color,
                       GuiGlyphSprite& out);
    // The uncached path: a new texture of the glyph in the colour, owned by the caller.
    static SDL_Texture* createTexture(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex,
                                      SDL_Color color);
    static void forgetRenderer(SDL_Renderer* renderer);
    // Glyph pictures, atlas pages and the pages' pixels held for the renderer (for tests and
    // benchmarks).
    static size_t spriteCount(SDL_Renderer* renderer);
    static size_t pageCount(SDL_Renderer* renderer);
    static size_t pagePixels(SDL_Renderer* renderer);
};
