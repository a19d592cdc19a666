#include "text/GuiHarfBuzzFonts.h"

#include <hb-ft.h>
#include <hb.h>

GuiHarfBuzzFonts::~GuiHarfBuzzFonts() {
    for (auto& entry : mFonts) {
        hb_font_destroy(entry.second);
    }
}

hb_font_t* GuiHarfBuzzFonts::get(FT_Face face) {
    auto it = mFonts.find(face);
    if (it != mFonts.end()) {
        return it->second;
    }
    hb_font_t* font = hb_ft_font_create(face, nullptr);
    // Hinted advances, as the glyphs are drawn.
    hb_ft_font_set_load_flags(font, FT_LOAD_DEFAULT);
    mFonts.emplace(face, font);
    return font;
}
