#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>

/// The default font at 14 pixels, opened by the engine; null when it could not be loaded.
extern TTF_Font* GuiDefaultFont;
/// The default font as a FreeType face at 14 pixels; null when it could not be loaded.
extern FT_Face GuiDefaultFace;
/// @name Default font bytes
/// @{

/// The bytes of the default font set by GuiSetDefaultFontMemory (not owned); null for the
/// toolkit's own font.
extern const unsigned char* GuiDefaultFontMemory;
extern std::size_t GuiDefaultFontMemorySize;
/// @}

/// Makes the size bytes at data the default font (TrueType or OpenType; they must outlive
/// the engine); called before the engine is made.
void GuiSetDefaultFontMemory(const unsigned char* data, std::size_t size);
/// Opens the default font at pixelSize pixels; the caller closes it. Null on failure, with
/// SDL's error set.
TTF_Font* GuiOpenFontAtSize(int pixelSize);
/// Opens GuiDefaultFont and GuiDefaultFace (SDL_ttf must be running); the engine calls it
/// on start. False, said on standard error, when the font cannot be loaded.
bool GuiOpenDefaultFonts();
/// Closes what GuiOpenDefaultFonts opened; the engine calls it when it ends.
void GuiCloseDefaultFonts();
