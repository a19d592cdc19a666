#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>

struct hb_font_t;

// HarfBuzz fonts of the faces one layout run shapes with, made for that run and destroyed
// with it: between runs a face may be closed and another opened at its address.
class GuiHarfBuzzFonts {
public:
    GuiHarfBuzzFonts() = default;
    ~GuiHarfBuzzFonts();
    GuiHarfBuzzFonts(const GuiHarfBuzzFonts&) = delete;
    GuiHarfBuzzFonts& operator=(const GuiHarfBuzzFonts&) = delete;

    hb_font_t* get(FT_Face face);

private:
    std::map<FT_Face, hb_font_t*> mFonts;
};
