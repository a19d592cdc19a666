#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <string>

// Fonts for the characters the toolkit's own font lacks. Which installed font has a character
// is asked of fontconfig once per block of 256 code points and kept: later characters of the
// block are first looked up in the fonts already found for it, and only a character none of
// them has costs another question. The answer "no font has it" is kept too. The fonts are read
// into memory when first used and opened at the size (and style) of the font they stand in for.
class GuiFontFallback {
public:
    // Index of an installed font that has cp, or -1 when none has it.
    static int fileFor(char32_t cp);
    // The font file's path (for diagnostics and tests); empty for an invalid index.
    static std::string path(int file);

    // The fallback file opened like primary: same pixel size, same style. Kept until
    // forgetFont(primary); null when the file cannot be opened.
    static TTF_Font* ttfFont(TTF_Font* primary, int file);
    // The fallback file as a FreeType face at the pixel size of primary; kept for the process.
    static FT_Face face(FT_Face primary, int file);

    // The pixel size a TTF_Font was opened at, for the fallback fonts opened beside it.
    static void setPixelSize(TTF_Font* font, int pixelSize);
    // Closes the fallback fonts opened beside primary; call before primary is closed.
    static void forgetFont(TTF_Font* primary);

    // How often fontconfig was asked so far (for tests).
    static std::size_t queries();
    // Switches the search off (tests of the plain path) or on again; the answers found are kept.
    static void setEnabled(bool enabled);
};
