/*
 * Cuts one line of text into runs by bidi level, font and script, sizes and draws each run through
 * SDL_ttf, and places the runs side by side in visual order. itemize decodes the UTF-8 and picks a
 * level, a font (the primary one or a fallback) and a script per character, then merges neighbours
 * that agree. layOut orders those pieces visually and gives each an x and a width, which size,
 * render and runs read. RunState sets a font's direction and script for one run and resets them
 * when it goes, so it must outlive each SDL_ttf call it serves.
 */
#include "engine/GuiShapedText.h"

#include <hb.h>

#include <algorithm>

#include "engine/GuiBidi.h"
#include "engine/GuiFontFallback.h"

namespace {

// Marks, joiners and variation selectors stay in the font of the character they belong to,
// so that HarfBuzz places them on it.
bool followsItsBase(hb_unicode_funcs_t* uf, char32_t cp) {
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) {
        return true;
    }
    const hb_unicode_general_category_t gc = hb_unicode_general_category(uf, cp);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// A byte range [begin, end) of the text with its font, script and bidi level; an odd level is
// written right to left.
struct Piece {
    std::size_t begin = 0;
    std::size_t end = 0;
    TTF_Font* font = nullptr;
    hb_script_t script = HB_SCRIPT_UNKNOWN;
    uint8_t level = 0;
};

// The text in logical pieces of one level, one font and one script.
std::vector<Piece> itemize(TTF_Font* primary, const std::string& text) {
    // starts[k] is the byte offset of code point k, and the sentinel text.size() pushed after the
    // loop makes starts[k + 1] the end of every code point, the last one included.
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    std::vector<char32_t> cps;
    std::vector<std::size_t> starts;
    cps.reserve(text.size());
    starts.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        starts.push_back(i);
        i += GuiBidi::decode(p + i, text.size() - i, cp);
        cps.push_back(cp);
    }
    starts.push_back(text.size());
    std::vector<uint8_t> levels;
    bool rtl = false;
    GuiBidi::levels(cps, levels, rtl);

    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<TTF_Font*> fonts(cps.size(), primary);
    std::vector<hb_script_t> scripts(cps.size(), HB_SCRIPT_UNKNOWN);
    hb_script_t last = HB_SCRIPT_UNKNOWN;
    for (std::size_t k = 0; k < cps.size(); ++k) {
        const char32_t cp = cps[k];
        // A mark at k == 0 has no base before it and goes through the font lookup instead. For "e"
        // followed by U+0301, the accent takes the font of the "e" even when that font lacks it.
        if (k > 0 && followsItsBase(uf, cp)) {
            fonts[k] = fonts[k - 1];
        } else if (cp >= 0x80 && !TTF_GlyphIsProvided32(primary, cp)) {
            const int file = GuiFontFallback::fileFor(cp);
            TTF_Font* f = file >= 0 ? GuiFontFallback::ttfFont(primary, file) : nullptr;
            fonts[k] = f ? f : primary;
        }
        const hb_script_t s = hb_unicode_script(uf, cp);
        if (!isNeutralScript(s)) {
            last = s;
        }
        // Neutral characters take the last real script seen; those before any real script stay
        // UNKNOWN until the backward pass.
        scripts[k] = isNeutralScript(s) ? last : s;
    }
    // Neutral characters before the first real script take that script.
    hb_script_t next = HB_SCRIPT_UNKNOWN;
    // Counts k from size - 1 down to 0 without the unsigned value wrapping. A text of neutrals
    // alone stays UNKNOWN throughout.
    for (std::size_t k = cps.size(); k-- > 0;) {
        if (scripts[k] == HB_SCRIPT_UNKNOWN) {
            scripts[k] = next;
        } else {
            next = scripts[k];
        }
    }
    std::vector<Piece> pieces;
    for (std::size_t k = 0; k < cps.size(); ++k) {
        // A new piece starts wherever font, level or script changes. For "ab" followed by two
        // Hebrew letters, level and script both change at the third character, giving two pieces.
        if (pieces.empty() || pieces.back().font != fonts[k] || pieces.back().level != levels[k] ||
            pieces.back().script != scripts[k]) {
            pieces.push_back(Piece{starts[k], starts[k], fonts[k], scripts[k], levels[k]});
        }
        pieces.back().end = starts[k + 1];
    }
    return pieces;
}

// Runs in their own direction and script; plain left-to-right Latin is left as SDL_ttf
// shapes it by default.
class RunState {
public:
    RunState(TTF_Font* font, bool rtl, hb_script_t script)
        : mFont(font), mChanged(rtl || !(isNeutralScript(script) || script == HB_SCRIPT_LATIN)) {
        if (mChanged) {
            // Five bytes hold the four-letter ISO 15924 tag and its terminator.
            char tag[5] = {};
            hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
            TTF_SetFontDirection(mFont, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(mFont, tag);
        }
    }
    ~RunState() {
        if (mChanged) {
            TTF_SetFontDirection(mFont, TTF_DIRECTION_LTR);
            TTF_SetFontScriptName(mFont, "Zzzz");
        }
    }
    // A copy would reset the shared font's direction and script a second time.
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

private:
    TTF_Font* mFont;
    bool mChanged;
};

struct Laid {
    Piece piece;
    int x = 0;
    int w = 0;
};

std::vector<Laid> layOut(TTF_Font* font, const std::string& text) {
    std::vector<Piece> pieces = itemize(font, text);
    std::vector<uint8_t> levels;
    levels.reserve(pieces.size());
    for (const Piece& piece : pieces) {
        levels.push_back(piece.level);
    }
    std::vector<Laid> laid;
    laid.reserve(pieces.size());
    int x = 0;
    // visualOrder yields piece indices left to right, so each x is the sum of the widths to its
    // left. Widths 30 and 20 give x values 0 and 30, and a line width of 50.
    for (std::size_t index : GuiBidi::visualOrder(levels)) {
        const Piece& piece = pieces[index];
        const std::string part = text.substr(piece.begin, piece.end - piece.begin);
        int w = 0;
        int h = 0;
        // Lives through TTF_SizeUTF8 so that the run is measured as it will be drawn.
        RunState state(piece.font, piece.level % 2 == 1, piece.script);
        if (TTF_SizeUTF8(piece.font, part.c_str(), &w, &h) != 0) {
            // A run that cannot be measured stays in the layout with zero width.
            w = 0;
        }
        laid.push_back(Laid{piece, x, w});
        x += w;
    }
    return laid;
}

}  // namespace

bool GuiShapedText::needed(TTF_Font* font, const std::string& text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        // Single ASCII bytes never need the run path and are skipped without decoding.
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const std::size_t len = GuiBidi::decode(p + i, n - i, cp);
        // Invalid UTF-8 is left to SDL_ttf, which draws it as it always did.
        if (len > 1 && (GuiBidi::isRightToLeft(cp) || !TTF_GlyphIsProvided32(font, cp))) {
            return true;
        }
        i += len;
    }
    return false;
}

bool GuiShapedText::size(TTF_Font* font, const std::string& text, int& w, int& h) {
    if (!font) {
        return false;
    }
    if (text.empty()) {
        w = 0;
        h = TTF_FontHeight(font);
        return true;
    }
    if (!needed(font, text)) {
        return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0;
    }
    const std::vector<Laid> laid = layOut(font, text);
    // The right edge of the rightmost run; the height is always the font's, whatever the fallbacks
    // are.
    w = laid.empty() ? 0 : laid.back().x + laid.back().w;
    h = TTF_FontHeight(font);
    return true;
}

SDL_Surface* GuiShapedText::render(TTF_Font* font, const std::string& text, SDL_Color color) {
    if (!font || text.empty()) {
        return nullptr;
    }
    if (!needed(font, text)) {
        return TTF_RenderUTF8_Blended(font, text.c_str(), color);
    }
    const std::vector<Laid> laid = layOut(font, text);
    // Runs past kMaxWidth are skipped below, and one run that crosses it is cut by the blit.
    const int width = laid.empty() ? 0 : std::min(kMaxWidth, laid.back().x + laid.back().w);
    const int height = TTF_FontHeight(font);
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!line) {
        return nullptr;
    }
    // Transparent pixels of the text's colour, so that blending the runs in keeps the colour.
    SDL_FillRect(line, nullptr, SDL_MapRGBA(line->format, color.r, color.g, color.b, 0));
    const int ascent = TTF_FontAscent(font);
    for (const Laid& run : laid) {
        if (run.x >= width || run.w <= 0) {
            continue;
        }
        const std::string part = text.substr(run.piece.begin, run.piece.end - run.piece.begin);
        RunState state(run.piece.font, run.piece.level % 2 == 1, run.piece.script);
        SDL_Surface* picture = TTF_RenderUTF8_Blended(run.piece.font, part.c_str(), color);
        if (!picture) {
            continue;
        }
        // Every font on the line's baseline; what reaches beyond the line's height is cut.
        SDL_Rect at{run.x, ascent - TTF_FontAscent(run.piece.font), picture->w, picture->h};
        // Blending composites the run's alpha over the transparent line instead of copying it.
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(picture, nullptr, line, &at);
        SDL_FreeSurface(picture);
    }
    return line;
}

std::vector<GuiShapedText::Run> GuiShapedText::runs(TTF_Font* font, const std::string& text) {
    std::vector<Run> out;
    // A non-empty text that SDL_ttf draws whole gives no runs either.
    if (!font || text.empty() || !needed(font, text)) {
        return out;
    }
    for (const Laid& l : layOut(font, text)) {
        out.push_back(Run{l.piece.begin, l.piece.end, l.piece.font, l.piece.level % 2 == 1, l.x, l.w});
    }
    return out;
}
