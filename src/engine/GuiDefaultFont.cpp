/*
 * Opens the toolkit's default font twice from one set of bytes: as an SDL_ttf font, and as a
 * FreeType face that feeds the text width table. It also closes both again. Bytes given to
 * GuiSetDefaultFontMemory replace the default font file, but only if set before
 * GuiOpenDefaultFonts.
 */
#include "engine/GuiDefaultFont.h"

#include <cstdio>

#include "engine/GuiFontFallback.h"
#include "engine/GuiFontFile.h"
#include "engine/GuiTextPainter.h"
#include "engine/GuiTextWidthTable.h"
#include "zentak/zkDebug.h"

TTF_Font* GuiDefaultFont = nullptr;
FT_Face GuiDefaultFace = nullptr;
const unsigned char* GuiDefaultFontMemory = nullptr;
std::size_t GuiDefaultFontMemorySize = 0;

namespace {

// The FreeType library behind the default face, opened and closed with it.
FT_Library ft = nullptr;
const char* const DEFAULT_FONT_FILE = "data/fonts/Vera.ttf";
const int DEFAULT_FONT_SIZE = 14;

// The same font as a FreeType face, from the same bytes.
FT_Error openDefaultFace(FT_Face* face) {
    if (GuiDefaultFontMemory) {
        return FT_New_Memory_Face(ft, GuiDefaultFontMemory, static_cast<FT_Long>(GuiDefaultFontMemorySize), 0,
                                  face);
    }
    const GuiFontFile& font = GuiFontFile::defaultFont();
    return FT_New_Memory_Face(ft, reinterpret_cast<const FT_Byte*>(font.bytes().data()),
                              static_cast<FT_Long>(font.bytes().size()), font.faceIndex, face);
}

}  // namespace

void GuiSetDefaultFontMemory(const unsigned char* data, std::size_t size) {
    // Only the pointer is kept. The bytes must stay valid as long as any font or face opened from
    // them, since neither SDL_RWFromConstMem nor FT_New_Memory_Face copies them.
    GuiDefaultFontMemory = data;
    GuiDefaultFontMemorySize = size;
}

TTF_Font* GuiOpenFontAtSize(int pixelSize) {
    const unsigned char* data = GuiDefaultFontMemory;
    std::size_t size = GuiDefaultFontMemorySize;
    int faceIndex = 0;
    if (!data) {
        const GuiFontFile& font = GuiFontFile::defaultFont();
        if (font.empty()) {
            return TTF_OpenFont(DEFAULT_FONT_FILE, pixelSize);  // fails and says why
        }
        data = reinterpret_cast<const unsigned char*>(font.bytes().data());
        size = font.bytes().size();
        faceIndex = font.faceIndex;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The freesrc argument of 1 hands the RWops to SDL_ttf, which closes it together with the
    // font.
    TTF_Font* font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, faceIndex) : nullptr;
    GuiFontFallback::setPixelSize(font, pixelSize);
    return font;
}

bool GuiOpenDefaultFonts() {
    FT_Init_FreeType(&ft);
    GuiDefaultFont = GuiOpenFontAtSize(DEFAULT_FONT_SIZE);
    if (!GuiDefaultFont) {
        zkPrintLine(stderr, "Schriftart konnte nicht geladen werden: %s", SDL_GetError());
        return false;
    }
    // Without the face the SDL_ttf font still works, so startup succeeds, but the width table is
    // never given a face.
    if (openDefaultFace(&GuiDefaultFace) != 0) {
        GuiDefaultFace = nullptr;
        return true;
    }
    // A missing Unicode charmap is only logged; the face is still sized and used.
    FT_Error cmErr = FT_Select_Charmap(GuiDefaultFace, FT_ENCODING_UNICODE);
    if (cmErr != 0) {
        zkPrintLine(stdout, "Fehler beim Setzen der Unicode-Charmap: %d", cmErr);
    }
    FT_Set_Pixel_Sizes(GuiDefaultFace, 0, DEFAULT_FONT_SIZE);
    GuiTextWidthTable::setFace(GuiDefaultFont, GuiDefaultFace);
    return true;
}

void GuiCloseDefaultFonts() {
    if (GuiDefaultFont) {
        // The painter drops what it holds for this font before the font is freed.
        GuiTextPainter::forgetFont(GuiDefaultFont);
        TTF_CloseFont(GuiDefaultFont);
        GuiDefaultFont = nullptr;
    }
    // The face is released before its FreeType library is shut down below.
    if (GuiDefaultFace) {
        FT_Done_Face(GuiDefaultFace);
        GuiDefaultFace = nullptr;
    }
    if (ft) {
        FT_Done_FreeType(ft);
        ft = nullptr;
    }
}
