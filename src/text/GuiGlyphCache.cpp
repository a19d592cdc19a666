/*
 * Keeps one glyph cache per FT_Face in a process-wide list that forFace searches, creates and, on
 * a changed face, resets. Each cache asks FreeType once per code point, glyph index or glyph pair
 * and stores the answer: glyph indexes and rendered glyphs in paged arrays, kerning in lazily made
 * rows, and anything outside those ranges in hash maps. A reset wipes every table and takes a new
 * generation, so anything keyed by the old generation no longer matches.
 */
#include "text/GuiGlyphCache.h"

#include <algorithm>

namespace {

// Code points up to this value are held in pages; the decoder yields at most 0x1FFFFF.
constexpr unsigned long kPagedCodepoints = 0x200000;
// Caches of faces that were never forgotten are dropped beyond this many.
constexpr size_t kMaxFaces = 32;

// Strictly increasing and starting at 1, so no two cache states ever share a generation and zero
// is never handed out.
uint64_t nextGeneration() {
    static uint64_t counter = 0;
    return ++counter;
}

std::vector<std::unique_ptr<GuiGlyphCache>>& caches() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& all = *new std::vector<std::unique_ptr<GuiGlyphCache>>;
    return all;
}

}  // namespace

// Size metrics stay zero when the face has no size object, and a null family or style name counts
// as empty, so such faces still compare equal to themselves.
GuiGlyphCache::Fingerprint GuiGlyphCache::fingerprintOf(FT_Face face) {
    Fingerprint f;
    f.numGlyphs = face->num_glyphs;
    f.unitsPerEm = face->units_per_EM;
    f.flags = face->face_flags;
    if (face->size) {
        f.xPpem = face->size->metrics.x_ppem;
        f.yPpem = face->size->metrics.y_ppem;
        f.ascender = face->size->metrics.ascender;
        f.descender = face->size->metrics.descender;
        f.height = face->size->metrics.height;
    }
    f.charmap = face->charmap;
    f.family = face->family_name ? face->family_name : "";
    f.style = face->style_name ? face->style_name : "";
    return f;
}

GuiGlyphCache::GuiGlyphCache(FT_Face face) : mFace(face) {
    reset();
}

// FreeType size metrics are in 26.6 fixed point, so shifting by 6 gives whole pixels: an ascender
// of 832 gives 13, and a descender of -192 gives -3, which is negated to a positive descent of 3.
void GuiGlyphCache::reset() {
    mFingerprint = fingerprintOf(mFace);
    mGeneration = nextGeneration();
    mHasKerning = FT_HAS_KERNING(mFace);
    mAscent = static_cast<int>(mFingerprint.ascender >> 6);
    mDescent = -static_cast<int>(mFingerprint.descender >> 6);
    mLineHeight = static_cast<int>(mFingerprint.height >> 6);
    mGlyphIndexes.clear();
    mIndexOverflow.clear();
    mGlyphs.clear();
    mKerningRows.clear();
    mKerningRows.resize(mHasKerning ? kDenseKerning : 0);
    mKerningOverflow.clear();
}

// A linear search over at most kMaxFaces entries. When the list is full, the oldest cache at the
// front is destroyed to make room.
GuiGlyphCache* GuiGlyphCache::forFace(FT_Face face) {
    if (!face) {
        return nullptr;
    }
    auto& all = caches();
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i]->mFace == face) {
            GuiGlyphCache* cache = all[i].get();
            if (!(fingerprintOf(face) == cache->mFingerprint)) {
                cache->reset();
            }
            return cache;
        }
    }
    if (all.size() >= kMaxFaces) {
        all.erase(all.begin());
    }
    all.push_back(std::make_unique<GuiGlyphCache>(face));
    return all.back().get();
}

void GuiGlyphCache::forgetFace(FT_Face face) {
    auto& all = caches();
    all.erase(std::remove_if(all.begin(), all.end(), [face](const auto& c) { return c->mFace == face; }),
              all.end());
}

// Below kPagedCodepoints the paged slot holds kUnknownIndex until first asked. A FreeType answer
// of 0 (no glyph) is stored like any other, so a missing character is looked up only once.
unsigned GuiGlyphCache::glyphIndex(unsigned long codepoint) {
    if (codepoint >= kPagedCodepoints) {
        auto it = mIndexOverflow.find(codepoint);
        if (it != mIndexOverflow.end()) {
            return it->second;
        }
        const unsigned index = FT_Get_Char_Index(mFace, codepoint);
        mIndexOverflow.emplace(codepoint, index);
        return index;
    }
    unsigned& slot = mGlyphIndexes[codepoint];
    if (slot == kUnknownIndex) {
        slot = FT_Get_Char_Index(mFace, codepoint);
    }
    return slot;
}

const GuiGlyphInfo& GuiGlyphCache::glyph(unsigned glyphIndex) {
    KnownGlyph& record = mGlyphs[glyphIndex];
    GuiGlyphInfo& info = record.info;
    if (record.known) {
        return info;
    }
    // Marked known before loading, so a failed load is remembered too: later calls return the
    // record with loaded still false and never retry.
    record.known = true;
    if (FT_Load_Glyph(mFace, glyphIndex, FT_LOAD_RENDER) != 0) {
        return info;
    }
    const FT_GlyphSlot slot = mFace->glyph;
    const FT_Bitmap& bm = slot->bitmap;
    info.loaded = true;
    info.advance = static_cast<int>(slot->advance.x >> 6);
    info.bitmapWidth = static_cast<int>(bm.width);
    info.bitmapRows = static_cast<int>(bm.rows);
    info.left = slot->bitmap_left;
    info.top = slot->bitmap_top;
    info.gray = bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0;
    if (info.gray) {
        // Rows are copied one by one because the bitmap pitch may be wider than its width. The
        // copy packs them width bytes apart.
        info.pixels.resize(static_cast<size_t>(bm.width) * bm.rows);
        for (unsigned row = 0; row < bm.rows; ++row) {
            const unsigned char* src = bm.buffer + static_cast<long>(row) * bm.pitch;
            std::copy(src, src + bm.width, info.pixels.begin() + static_cast<long>(row) * bm.width);
        }
    }
    return info;
}

int GuiGlyphCache::kerning(unsigned left, unsigned right) {
    if (!mHasKerning) {
        return 0;
    }
    KerningRow* row = nullptr;
    // Only pairs with both indices below kDenseKerning use a row. The row is made on first use and
    // filled with INT16_MIN, which marks an unasked pair.
    if (left < kDenseKerning && right < kDenseKerning) {
        std::unique_ptr<KerningRow>& made = mKerningRows[left];
        if (!made) {
            made = std::make_unique<KerningRow>();
            made->fill(kUnknownKerning);
        }
        row = made.get();
        const int16_t known = (*row)[right];
        if (known != kUnknownKerning) {
            return known;
        }
    } else {
        // The key holds the left index in the high 32 bits and the right index in the low ones,
        // e.g. left 600 and right 3 give (600 << 32) | 3.
        auto it = mKerningOverflow.find((static_cast<uint64_t>(left) << 32) | right);
        if (it != mKerningOverflow.end()) {
            return it->second;
        }
    }
    // Starts at zero so the pair reads as no kerning if FreeType leaves the vector untouched.
    FT_Vector delta{0, 0};
    FT_Get_Kerning(mFace, left, right, FT_KERNING_DEFAULT, &delta);
    const int value = static_cast<int>(delta.x >> 6);
    // INT16_MIN is excluded because it is the unknown marker. Such a value, or one outside
    // int16_t, goes to the map instead.
    if (row && value > INT16_MIN && value <= INT16_MAX) {
        (*row)[right] = static_cast<int16_t>(value);
    } else {
        mKerningOverflow[(static_cast<uint64_t>(left) << 32) | right] = value;
    }
    return value;
}
