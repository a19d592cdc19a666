#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

struct hb_font_t;
struct hb_buffer_t;

// HarfBuzz fonts of the faces one layout run shapes with, and the words it shaped, made for
// that run and dropped with it: between runs a face may be closed and another opened at its
// address. Words repeat in real text, so each distinct word is shaped once per run (Arabic
// joins only within a word, and no kerning reaches across a space).
class GuiHarfBuzzFonts {
public:
    // One glyph in 1/64 pixel; the cluster counts code points from the start of the word.
    struct Glyph {
        uint32_t index = 0;
        uint32_t cluster = 0;
        int32_t xOffset = 0;
        int32_t yOffset = 0;
        int32_t advance = 0;
    };

    GuiHarfBuzzFonts();
    ~GuiHarfBuzzFonts();
    GuiHarfBuzzFonts(const GuiHarfBuzzFonts&) = delete;
    GuiHarfBuzzFonts& operator=(const GuiHarfBuzzFonts&) = delete;

    hb_font_t* get(FT_Face face);
    // The glyphs of text[0, n) in visual order, shaped in the direction and script (an ISO
    // 15924 tag as HarfBuzz keeps it). Valid until the next call.
    const std::vector<Glyph>& shapeWord(FT_Face face, const char32_t* text, std::size_t n, bool rightToLeft,
                                        uint32_t script);

private:
    std::map<FT_Face, hb_font_t*> mFonts;
    hb_buffer_t* mBuffer = nullptr;
    std::unordered_map<std::string, std::vector<Glyph>> mWords;
    std::vector<Glyph> mUncached;
    std::string mKey;  // the key being looked up, kept to spare an allocation per word
};
