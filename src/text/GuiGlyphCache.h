#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "text/GuiPagedArray.h"

// What FreeType answered for one glyph, loaded once with rendering.
struct GuiGlyphInfo {
    bool loaded = false;  // loading (with rendering) succeeded
    int advance = 0;      // x advance in whole pixels
    int bitmapWidth = 0;
    int bitmapRows = 0;
    int left = 0;                       // bitmap left bearing
    int top = 0;                        // bitmap top bearing
    bool gray = false;                  // an 8-bit grey bitmap of non-zero size
    std::vector<unsigned char> pixels;  // bitmapWidth x bitmapRows grey values, rows packed
};

// Per-face cache of FreeType's answers: glyph index per code point, glyph metrics and
// bitmap, pair kerning and the size metrics. A layout run therefore never loads or renders
// a glyph it has seen. One cache exists per face; forFace notices when a face was
// replaced (a new face at the same address, another pixel size, another character map)
// and starts afresh.
class GuiGlyphCache {
public:
    // The shared cache of the face; null for a null face.
    static GuiGlyphCache* forFace(FT_Face face);
    // Call before closing a face that may be followed by another at the same address.
    static void forgetFace(FT_Face face);

    FT_Face face() const { return mFace; }
    // Unique for every (face, size) state this object has cached; textures made from the
    // bitmaps are keyed by it.
    uint64_t generation() const { return mGeneration; }

    unsigned glyphIndex(unsigned long codepoint);
    const GuiGlyphInfo& glyph(unsigned glyphIndex);
    bool hasKerning() const { return mHasKerning; }
    // Default-mode kerning of the pair in whole pixels (x component shifted right by 6).
    int kerning(unsigned left, unsigned right);

    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }
    int lineHeight() const { return mLineHeight; }

    explicit GuiGlyphCache(FT_Face face);

private:
    struct Fingerprint {
        long numGlyphs = 0;
        int unitsPerEm = 0;
        long flags = 0;
        int xPpem = 0, yPpem = 0;
        long ascender = 0, descender = 0, height = 0;
        FT_CharMap charmap = nullptr;  // glyph indices depend on it
        std::string family, style;
        bool operator==(const Fingerprint&) const = default;
    };
    static Fingerprint fingerprintOf(FT_Face face);
    void reset();

    static constexpr unsigned kUnknownIndex = 0xFFFFFFFFu;
    static constexpr unsigned kPageBits = 8;
    static constexpr unsigned kDenseKerning = 512;  // pairs of glyph indices below this sit in a table
    static constexpr int16_t kUnknownKerning = INT16_MIN;

    struct KnownGlyph {
        GuiGlyphInfo info;
        bool known = false;
    };
    // Kerning of the pairs with one left glyph, each right glyph below kDenseKerning.
    using KerningRow = std::array<int16_t, kDenseKerning>;

    FT_Face mFace;
    Fingerprint mFingerprint;
    uint64_t mGeneration = 0;
    bool mHasKerning = false;
    int mAscent = 0, mDescent = 0, mLineHeight = 0;
    // Glyph index by code point, and glyphs by index: a font with tens of thousands of glyphs
    // (a CJK fallback) pays for the pages of the glyphs it shows.
    GuiPagedArray<unsigned, kPageBits> mGlyphIndexes{kUnknownIndex};
    std::unordered_map<unsigned long, unsigned> mIndexOverflow;  // code points beyond the pages
    GuiPagedArray<KnownGlyph, kPageBits> mGlyphs;
    // Rows made when their left glyph is first asked for: a text meets few of the pairs.
    std::vector<std::unique_ptr<KerningRow>> mKerningRows;
    std::unordered_map<uint64_t, int> mKerningOverflow;
};
