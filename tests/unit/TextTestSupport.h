/*
 * Opens Vera.ttf at 14 pixels through FreeType with the Unicode charmap and answers glyph indices,
 * advances, left bearings, kerning, ascent and line height straight from FreeType, so layout tests
 * can build their expectations without a window. The two free helpers copy a text control's
 * per-character metrics into a vector and compare two of them. All pixel answers come from
 * FreeType's 26.6 fixed-point values shifted right by 6.
 */
#pragma once
// A FreeType face of Vera.ttf at 14 pixels, as the engine opens it, for layout tests that
// need no window.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/GuiTextLayout.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiTextCtrl.h"

namespace testing_support {

class VeraFace {
public:
    VeraFace() {
        FT_Init_FreeType(&mLib);
        // The path is relative, so the face opens only when the tests run from a directory that
        // holds data/fonts; otherwise face() returns null.
        if (FT_New_Face(mLib, "data/fonts/Vera.ttf", 0, &mFace) == 0) {
            FT_Select_Charmap(mFace, FT_ENCODING_UNICODE);
            FT_Set_Pixel_Sizes(mFace, 0, 14);
        } else {
            mFace = nullptr;
        }
    }
    ~VeraFace() {
        if (mFace) {
            // The glyph cache is told to drop what it holds for this face before FreeType frees
            // the face.
            GuiGlyphCache::forgetFace(mFace);
            FT_Done_Face(mFace);
        }
        FT_Done_FreeType(mLib);
    }
    FT_Face face() const { return mFace; }
    // FreeType's own answers, for building expectations.
    unsigned index(unsigned long cp) const { return FT_Get_Char_Index(mFace, cp); }
    int advance(unsigned long cp) const {
        // FT_LOAD_RENDER also fills the bitmap fields that left() reads; the advance is 26.6, so
        // 576 becomes 9 pixels.
        FT_Load_Glyph(mFace, index(cp), FT_LOAD_RENDER);
        return static_cast<int>(mFace->glyph->advance.x >> 6);
    }
    int left(unsigned long cp) const {
        FT_Load_Glyph(mFace, index(cp), FT_LOAD_RENDER);
        return mFace->glyph->bitmap_left;
    }
    int kerning(unsigned long a, unsigned long b) const {
        FT_Vector d{0, 0};
        FT_Get_Kerning(mFace, index(a), index(b), FT_KERNING_DEFAULT, &d);
        return static_cast<int>(d.x >> 6);
    }
    int ascent() const { return static_cast<int>(mFace->size->metrics.ascender >> 6); }
    int lineHeight() const { return static_cast<int>(mFace->size->metrics.height >> 6); }

private:
    FT_Library mLib = nullptr;
    FT_Face mFace = nullptr;
};

inline std::vector<GuiTextLayout::CharMetrics> metricsOf(const GuiTextCtrl& t) {
    std::vector<GuiTextLayout::CharMetrics> out;
    for (size_t i = 0; i < t.charMetricsCount(); ++i) {
        out.push_back(t.charMetrics(i));
    }
    return out;
}

inline bool sameMetrics(const GuiTextLayout::CharMetrics& a, const GuiTextLayout::CharMetrics& b) {
    // Only position, width and codepoint are compared; any other field of CharMetrics may differ.
    return a.x == b.x && a.y == b.y && a.width == b.width && a.codepoint == b.codepoint;
}

}  // namespace testing_support
