#pragma once

#include <SDL.h>

class GuiGlyphCache;

// Textures of rendered glyphs, kept per renderer, so a text control uploads each glyph
// once instead of once per glyph per draw. A glyph has one texture per colour: the same
// RGBA picture (the colour with the grey value as alpha) that a one-off upload would make,
// so cached and uncached drawing give the same pixels. Textures go with their renderer
// (renderer-destroyed listener) or, when the glyph cache starts afresh, through the
// deferred destruction.
class GuiGlyphTextureCache {
public:
    // Texture of the glyph in the colour, owned by the cache; null when the glyph has no grey
    // bitmap or SDL fails.
    static SDL_Texture* texture(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex,
                                SDL_Color color);
    // The uncached path: a new texture of the glyph in the colour, owned by the caller.
    static SDL_Texture* createTexture(SDL_Renderer* renderer, GuiGlyphCache& glyphs, unsigned glyphIndex,
                                      SDL_Color color);
    static void forgetRenderer(SDL_Renderer* renderer);
    // Number of textures held for the renderer (for tests and benchmarks).
    static size_t textureCount(SDL_Renderer* renderer);
};
