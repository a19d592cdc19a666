/*
 * Gives each FT_Face one HarfBuzz font and shapes words with a single reused buffer. shapeWord
 * first looks up a byte key built from the face pointer, script, direction and code points, and
 * only on a miss shapes through get. Words up to kMaxWordLength are kept in mWords, while longer
 * ones land in mUncached, which the next long word overwrites.
 */
#include "text/GuiHarfBuzzFonts.h"

#include <hb-ft.h>
#include <hb.h>

#include <cstring>

namespace {

// Words kept per run; beyond this the cache starts afresh, so memory stays bounded.
constexpr std::size_t kMaxWords = 32768;
// Longer "words" (a line without spaces) are shaped without being kept.
constexpr std::size_t kMaxWordLength = 64;

}  // namespace

GuiHarfBuzzFonts::GuiHarfBuzzFonts() : mBuffer(hb_buffer_create()) {}

GuiHarfBuzzFonts::~GuiHarfBuzzFonts() {
    for (auto& entry : mFonts) {
        hb_font_destroy(entry.second);
    }
    hb_buffer_destroy(mBuffer);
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

const std::vector<GuiHarfBuzzFonts::Glyph>& GuiHarfBuzzFonts::shapeWord(FT_Face face, const char32_t* text,
                                                                        std::size_t n, bool rightToLeft,
                                                                        uint32_t script) {
    std::string& key = mKey;
    const bool keep = n <= kMaxWordLength;
    if (keep) {
        // Key layout: pointer, script tag, one direction byte, then the code points. On a 64-bit
        // build a three-code-point word gives 8 + 4 + 1 + 12 = 25 bytes.
        key.resize(sizeof face + sizeof script + 1 + n * sizeof(char32_t));
        char* p = key.data();
        std::memcpy(p, &face, sizeof face);
        std::memcpy(p + sizeof face, &script, sizeof script);
        p[sizeof face + sizeof script] = rightToLeft ? 1 : 0;
        std::memcpy(p + sizeof face + sizeof script + 1, text, n * sizeof(char32_t));
        auto it = mWords.find(key);
        if (it != mWords.end()) {
            return it->second;
        }
    }
    hb_buffer_clear_contents(mBuffer);
    hb_buffer_add_codepoints(mBuffer, reinterpret_cast<const hb_codepoint_t*>(text), static_cast<int>(n), 0,
                             static_cast<int>(n));
    hb_buffer_set_direction(mBuffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(mBuffer, static_cast<hb_script_t>(script));
    // Direction and script are already set, so guessing can only fill what is still unset.
    hb_buffer_guess_segment_properties(mBuffer);
    hb_shape(get(face), mBuffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(mBuffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(mBuffer, nullptr);
    std::vector<Glyph> glyphs(count);
    for (unsigned g = 0; g < count; ++g) {
        // The buffer was filled with item offset 0, so each cluster counts code points from the
        // start of this word.
        glyphs[g] =
            Glyph{info[g].codepoint, info[g].cluster, pos[g].x_offset, pos[g].y_offset, pos[g].x_advance};
    }
    if (!keep) {
        mUncached = std::move(glyphs);
        return mUncached;
    }
    // Dropping every word is allowed because a returned vector is promised only until the next
    // call.
    if (mWords.size() >= kMaxWords) {
        mWords.clear();
    }
    return mWords.emplace(key, std::move(glyphs)).first->second;
}
