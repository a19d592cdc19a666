#pragma once

#include <SDL.h>
#include <SDL_ttf.h>
#include <string>

/// The shared text drawing helper: text is rendered blended with SDL_ttf, and both the
/// measured sizes and the pictures are kept, so a text that did not change costs one
/// texture copy per draw. Pictures are per renderer and retire through the deferred
/// destruction when they fall out of the cache or their renderer goes away.
///
/// Drawn texts share atlas pages: a GL rasteriser pays for every change of texture between
/// copies (a list whose rows each had a texture of their own cost it more than the drawing),
/// so the rows of a list draw from one texture.
class GuiTextPainter {
public:
    /// Where a text's picture lies: a texture and the rectangle in it.
    struct Sprite {
        SDL_Texture* texture = nullptr;  ///< The page (or the text's own texture).
        SDL_Rect src{0, 0, 0, 0};        ///< The picture's place in it; its size is the text's.
    };

    /// Size of the text in the font in pixels; an empty text is 0 wide and one line high.
    /// False without a font or when SDL_ttf cannot measure it.
    static bool measure(TTF_Font* font, const std::string& text, int& w, int& h);
    /// Whether draw gives under a clip rectangle exactly the pixels of its unclipped drawing
    /// there: true unless the text is long enough to be drawn only where it can be seen.
    static bool drawsExactlyUnderClip(const std::string& text);
    /// Draws the text with its top-left corner at (x, y), clipped to clip when given. Of a
    /// text longer than a few kilobytes only what can be seen is rendered.
    /// Returns false when nothing could be rendered (no font, an empty text, SDL failure).
    static bool draw(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color, int x,
                     int y, const SDL_Rect* clip = nullptr);
    /// The text's picture on an atlas page shared with other texts (a text too large for a
    /// page has a texture of its own), valid until the next present; src gives its size.
    /// False on failure. The texture's modulation and blend mode must be left as they are.
    static bool sprite(SDL_Renderer* renderer, TTF_Font* font, const std::string& text, SDL_Color color,
                       Sprite& out);
    /// Texture of the text alone, owned by the cache and valid until the next present; null
    /// on failure. w and h receive its size in pixels.
    static SDL_Texture* texture(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                SDL_Color color, int& w, int& h);
    /// Drops what is kept for font. Must be called before a font other than the default font
    /// is closed, because a new font may later be opened at the same address.
    static void forgetFont(TTF_Font* font);
    /// Drops the textures made for renderer; called when the renderer is destroyed.
    static void forgetRenderer(SDL_Renderer* renderer);

private:
    static bool drawVisiblePart(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                SDL_Color color, int x, int y, const SDL_Rect* clip);
};
