/*
 * Lays out one hard line that needs shaping. It decodes the UTF-8 bytes into code points, gives
 * each a bidi level, a font number (the control's face or a fallback) and a script, and cuts the
 * line into segments sharing all three, with each tab a segment of its own. Each segment is shaped
 * word by word through GuiHarfBuzzFonts, and rows are then broken in logical order from
 * per-character advances. Each row's segment pieces are reordered by level, emitting ShapedGlyph
 * records and one GuiTextLayout::Placed per code point. Every working array is a function-local
 * static that is cleared or reassigned before use.
 */
#include "text/GuiTextShaper.h"

#include <hb.h>

#include <algorithm>

#include "engine/GuiBidi.h"
#include "engine/GuiFontFallback.h"
#include "text/GuiGlyphCache.h"
#include "text/GuiHarfBuzzFonts.h"
#include "text/GuiUtf8.h"

namespace {

constexpr unsigned kMaxFont = 127;  // the entry's font field has 7 bits
constexpr int kTabWidth = GuiTextLayout::kTabWidth;

bool followsItsBase(hb_unicode_funcs_t* uf, char32_t cp) {
    if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F)) {
        return true;
    }
    const hb_unicode_general_category_t gc = hb_unicode_general_category(uf, cp);
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

struct Segment {
    size_t begin = 0;
    size_t end = 0;
    uint8_t level = 0;
    uint8_t font = 0;
    hb_script_t script = HB_SCRIPT_UNKNOWN;
    bool tab = false;
};

// One glyph in 1/64 pixel, in the segment's visual order.
struct Placed {
    uint32_t index = 0;
    // Index into the line's code points of the character this glyph belongs to, clamped inside its
    // word, not HarfBuzz's own cluster value.
    uint32_t cluster = 0;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t advance = 0;
};

// Picks the font number of a code point: 0 for ASCII or anything the primary cache has a glyph
// for, else the fallback file plus one. For example, fileFor returning 3 gives font 4, which
// faceOf resolves as GuiFontFallback::face(face, 3); numbers that would reach 127 or lack a face
// fall back to 0.
uint8_t fontFor(FT_Face face, GuiGlyphCache* primary, char32_t cp) {
    if (cp < 0x80 || (primary && primary->glyphIndex(cp) != 0)) {
        return 0;
    }
    const int file = GuiFontFallback::fileFor(cp);
    if (file < 0 || static_cast<unsigned>(file) + 1 >= kMaxFont || !GuiTextShaper::faceOf(face, file + 1)) {
        return 0;  // drawn as the face's box, as before
    }
    return static_cast<uint8_t>(file + 1);
}

// Converts 1/64 pixels to whole pixels, rounding halves up: 96 (1.5 px) gives 128 >> 6 = 2, and 95
// gives 1.
int roundPx(int64_t v) {
    return static_cast<int>((v + 32) >> 6);
}

}  // namespace

// Only multi-byte code points are shaped, and among those only right-to-left ones or ones missing
// from the primary glyph cache.
bool GuiTextShaper::needsShaping(GuiGlyphCache* glyphs, unsigned long cp, size_t length) {
    if (cp < 0x80 || length < 2 || !glyphs) {
        return false;  // invalid bytes decode to U+FFFD in one byte and are drawn as before
    }
    return GuiBidi::isRightToLeft(static_cast<char32_t>(cp)) || glyphs->glyphIndex(cp) == 0;
}

// Font 0 is the face itself and font k is fallback k - 1, the numbering Entry::font uses.
FT_Face GuiTextShaper::faceOf(FT_Face face, unsigned font) {
    return font == 0 ? face : GuiFontFallback::face(face, static_cast<int>(font) - 1);
}

// Appends one Placed per code point to entries and one ShapedGlyph per drawn glyph to glyphs.
// byteBase is added to every entry's byte and firstRow to every row. Pens start at lineStartX, and
// wordWrap breaks against wrapLimit.
GuiTextShaper::LineResult GuiTextShaper::layoutLine(FT_Face face, GuiHarfBuzzFonts& fonts,
                                                    const unsigned char* text, size_t length,
                                                    uint32_t byteBase, int firstRow, int lineStartX,
                                                    int wrapLimit, bool wordWrap,
                                                    std::vector<GuiTextLayout::Placed>& entries,
                                                    std::vector<GuiTextLayout::ShapedGlyph>& glyphs) {
    LineResult result;
    result.endX = lineStartX;
    // Scratch arrays kept between lines (the toolkit runs on one thread): a layout run of a
    // megabyte lays out thousands of lines, which would otherwise allocate them anew each time.
    static std::vector<char32_t> cps;
    static std::vector<uint32_t> starts;
    cps.clear();
    starts.clear();
    // starts keeps each code point's byte offset in the line, so entry j later gets byteBase +
    // starts[j].
    for (size_t pos = 0; pos < length;) {
        unsigned long cp = 0;
        const size_t n = GuiUtf8::stepLength(text + pos, length - pos);
        GuiUtf8::read_utf8_char(text + pos, length - pos, cp);
        starts.push_back(static_cast<uint32_t>(pos));
        cps.push_back(static_cast<char32_t>(cp));
        pos += n;
    }
    const size_t count = cps.size();
    // An empty line adds nothing and reports endX = lineStartX.
    if (count == 0) {
        return result;
    }
    static std::vector<uint8_t> levels;
    // One level per code point; the segment and placement loops treat odd levels as right to left.
    GuiBidi::levels(cps, levels, result.rightToLeft);

    // Fonts and scripts per character, then segments of one level, font and script.
    GuiGlyphCache* primary = GuiGlyphCache::forFace(face);
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    static std::vector<uint8_t> fontOf;
    static std::vector<hb_script_t> scripts;
    fontOf.assign(count, 0);
    scripts.assign(count, HB_SCRIPT_UNKNOWN);
    hb_script_t last = HB_SCRIPT_UNKNOWN;
    // Indexed by font number; has() fills a slot on first use, so each face's cache is looked up
    // at most once per line.
    GuiGlyphCache* caches[kMaxFont + 1] = {};  // of each font number, looked up once
    auto has = [&](unsigned font, char32_t cp) {
        if (!caches[font]) {
            caches[font] = GuiGlyphCache::forFace(faceOf(face, font));
        }
        return caches[font] && caches[font]->glyphIndex(cp) != 0;
    };
    for (size_t k = 0; k < count; ++k) {
        const char32_t cp = cps[k];
        const hb_script_t s = hb_unicode_script(uf, cp);
        // Marks stay with their letter; spaces and punctuation stay in a fallback font that
        // has them, so that a line of Arabic words is one run for HarfBuzz.
        const bool sticks = followsItsBase(uf, cp) || (isNeutralScript(s) && fontOf[k - (k > 0)] != 0);
        // For k = 0, sticks reads fontOf[0], still 0 from assign, so the first character never
        // sticks through the neutral rule. A character sticks to its predecessor's font only if
        // that font has it. For example, a space after an Arabic letter in fallback font 2 stays
        // in font 2, keeping the words one segment.
        if (cp == '\t') {
            fontOf[k] = 0;
        } else if (k > 0 && sticks && has(fontOf[k - 1], cp)) {
            fontOf[k] = fontOf[k - 1];
        } else {
            fontOf[k] = fontFor(face, primary, cp);
        }
        if (!isNeutralScript(s)) {
            last = s;
        }
        scripts[k] = isNeutralScript(s) ? last : s;
    }
    // Neutral characters took the last real script seen; leading ones still Unknown now take the
    // next real script, so "  abc" gives the spaces Latin. A line of only neutral characters stays
    // Unknown.
    hb_script_t next = HB_SCRIPT_UNKNOWN;
    for (size_t k = count; k-- > 0;) {
        if (scripts[k] == HB_SCRIPT_UNKNOWN) {
            scripts[k] = next;
        } else {
            next = scripts[k];
        }
    }
    static std::vector<Segment> segments;
    segments.clear();
    // A segment ends where level, font or script changes, and a tab stands alone: "ab\tcd" gives
    // [0, 2), [2, 3) and [3, 5).
    for (size_t k = 0; k < count; ++k) {
        const bool tab = cps[k] == '\t';
        if (segments.empty() || tab || segments.back().tab || segments.back().level != levels[k] ||
            segments.back().font != fontOf[k] || segments.back().script != scripts[k]) {
            segments.push_back(Segment{k, k, levels[k], fontOf[k], scripts[k], tab});
        }
        segments.back().end = k + 1;
    }

    // Shaping, and each character's share of the advance for wrapping.
    static std::vector<Placed> placed;  // of all segments, each from its first glyph on
    // Segment s owns the glyphs [firstPlaced[s], firstPlaced[s + 1]); the extra final slot makes
    // this hold for the last segment. A segment without a face owns no glyphs, so its characters
    // get zero advance and width.
    static std::vector<size_t> firstPlaced;
    static std::vector<int64_t> advance;
    placed.clear();
    firstPlaced.assign(segments.size() + 1, 0);
    advance.assign(count, 0);
    for (size_t s = 0; s < segments.size(); ++s) {
        const Segment& seg = segments[s];
        firstPlaced[s] = placed.size();
        if (seg.tab) {
            // A tab is one glyph of index 0 advancing 40 * 64, which is never emitted as a
            // ShapedGlyph.
            placed.push_back(Placed{0, static_cast<uint32_t>(seg.begin), 0, 0, kTabWidth * 64});
            advance[seg.begin] = kTabWidth * 64;
            continue;
        }
        FT_Face segFace = faceOf(face, seg.font);
        if (!segFace) {
            continue;
        }
        // Word by word (a space is a word of its own), each shaped once per layout run; in a
        // right-to-left segment the words follow each other from the right.
        const bool rtl = seg.level % 2 == 1;
        static std::vector<std::pair<size_t, size_t>> words;
        words.clear();
        // Each space is a word by itself and each run of non-spaces is one word: "ab cd" gives [0,
        // 2), [2, 3) and [3, 5).
        for (size_t a = seg.begin; a < seg.end;) {
            size_t b = a + 1;
            if (cps[a] != ' ') {
                while (b < seg.end && cps[b] != ' ') {
                    ++b;
                }
            }
            words.emplace_back(a, b);
            a = b;
        }
        // Reversing the words makes the segment's glyph list run left to right, the order in which
        // placement adds advances to x.
        if (rtl) {
            std::reverse(words.begin(), words.end());
        }
        for (const auto& [a, b] : words) {
            for (const GuiHarfBuzzFonts::Glyph& g :
                 fonts.shapeWord(segFace, cps.data() + a, b - a, rtl, static_cast<uint32_t>(seg.script))) {
                // A glyph's whole advance is charged to its cluster's character, so the other
                // characters of a ligature get 0 for wrapping.
                const uint32_t cluster =
                    static_cast<uint32_t>(std::min(a + g.cluster, b - 1));  // inside the word
                placed.push_back(Placed{g.index, cluster, g.xOffset, g.yOffset, g.advance});
                advance[cluster] += g.advance;
            }
        }
    }

    firstPlaced[segments.size()] = placed.size();

    // Rows in logical order, broken as the plain path breaks: after the last space, or
    // inside a word wider than the row.
    static std::vector<int> rowOf;
    // rowOf holds each character's row relative to this line, decided in logical order before any
    // reordering.
    rowOf.assign(count, 0);
    int row = 0;
    int64_t pen = lineStartX * 64;
    size_t rowStart = 0;
    size_t breakAt = 0;  // first character after the row's last space; 0 for none
    int64_t breakPen = 0;
    const int64_t limit = static_cast<int64_t>(wrapLimit) * 64;
    // Spaces never break a row, so they hang past the limit, and the row's first character stays
    // even when wider than the limit. For example, with start 5, limit 60 and 10-pixel characters,
    // "aaa bbb" reaches 65 before the last b. That b moves "bb" to row 1, and pen drops by 45 - 5
    // to 25.
    for (size_t k = 0; k < count; ++k) {
        const bool space = cps[k] == ' ';
        if (wordWrap && !space && pen + advance[k] > limit && k > rowStart) {
            if (breakAt > rowStart && breakAt <= k) {
                ++row;
                for (size_t j = breakAt; j < k; ++j) {
                    rowOf[j] = row;
                }
                // Removes the width laid before the break, leaving the pen at the end of the moved
                // characters on the new row.
                pen -= breakPen - lineStartX * 64;
                rowStart = breakAt;
                breakAt = 0;
            }
            // Still too wide after moving back to the last space (or with no space in the row), so
            // the break falls right before k, inside the word.
            if (pen + advance[k] > limit && k > rowStart) {
                ++row;
                pen = lineStartX * 64;
                rowStart = k;
                breakAt = 0;
            }
        }
        rowOf[k] = row;
        pen += advance[k];
        if (space || cps[k] == '\t') {
            breakAt = k + 1;
            breakPen = pen;
        }
    }
    result.rows = row + 1;

    // Each row in visual order: pieces of segments, reordered by their levels.
    const size_t entryBase = entries.size();
    // Entries land at entryBase + j in logical order, whatever their visual position.
    entries.resize(entryBase + count, GuiTextLayout::makePlaced(0, 0, 0, 0, 0));
    static std::vector<int64_t> left, right;
    static std::vector<bool> seen;
    // left and right are each character's glyph extent in 1/64 pixels within its row; seen marks
    // characters that own a glyph there.
    left.assign(count, 0);
    right.assign(count, 0);
    seen.assign(count, false);
    size_t k = 0;
    size_t firstSeg = 0;  // rows run through the segments in order: no row looks back
    int64_t rowEndPen = lineStartX * 64;
    while (k < count) {
        const int r = rowOf[k];
        size_t end = k;
        while (end < count && rowOf[end] == r) {
            ++end;
        }
        struct Piece {
            size_t seg;
            size_t begin;
            size_t end;
        };
        static std::vector<Piece> pieces;
        static std::vector<uint8_t> pieceLevels;
        pieces.clear();
        pieceLevels.clear();
        // Segments wholly before this row are skipped for good. A segment split by wrapping yields
        // one piece per row it reaches.
        while (firstSeg < segments.size() && segments[firstSeg].end <= k) {
            ++firstSeg;
        }
        for (size_t s = firstSeg; s < segments.size() && segments[s].begin < end; ++s) {
            const size_t b = std::max(segments[s].begin, k);
            const size_t e = std::min(segments[s].end, end);
            if (b < e) {
                pieces.push_back(Piece{s, b, e});
                pieceLevels.push_back(segments[s].level);
            }
        }
        int64_t x = lineStartX * 64;
        // Pieces are taken in display order; x runs from lineStartX through the glyphs of each
        // piece.
        for (size_t p : GuiBidi::visualOrder(pieceLevels)) {
            const Piece& piece = pieces[p];
            const Segment& seg = segments[piece.seg];
            // The segment's glyph list is walked whole and only glyphs whose cluster lies in this
            // piece are placed, so a segment spanning rows is scanned once per row.
            for (size_t pi = firstPlaced[piece.seg]; pi < firstPlaced[piece.seg + 1]; ++pi) {
                const Placed& g = placed[pi];
                if (g.cluster < piece.begin || g.cluster >= piece.end) {
                    continue;
                }
                if (!seen[g.cluster]) {
                    seen[g.cluster] = true;
                    left[g.cluster] = x;
                    right[g.cluster] = x;
                }
                left[g.cluster] = std::min(left[g.cluster], x);
                if (!seg.tab) {
                    // The glyph is drawn at its pen plus its offset; dy is clamped to fit the
                    // int16_t field.
                    glyphs.push_back(GuiTextLayout::ShapedGlyph{
                        roundPx(x + g.xOffset), firstRow + r, g.index,
                        static_cast<int16_t>(std::clamp(roundPx(g.yOffset), -30000, 30000)), seg.font});
                }
                x += g.advance;
                right[g.cluster] = std::max(right[g.cluster], x);
            }
            // The characters of each cluster share its width, in the segment's direction.
            const bool rtl = seg.level % 2 == 1;
            // Each seen character and the glyphless ones after it share the cluster's width
            // equally. With l = 10 px, w = 30 px and three characters, left to right gives x = 10,
            // 20 and 30. Right to left gives the first character x = 30 and the last x = 10.
            for (size_t c = piece.begin; c < piece.end;) {
                size_t stop = c + 1;
                while (stop < piece.end && !seen[stop]) {
                    ++stop;
                }
                // Glyphless characters that lead a piece sit at the pen after the piece's glyphs,
                // with zero width.
                const int64_t l = seen[c] ? left[c] : x;
                const int64_t w = seen[c] ? right[c] - left[c] : 0;
                const int64_t m = static_cast<int64_t>(stop - c);
                for (size_t j = c; j < stop; ++j) {
                    const int64_t i = static_cast<int64_t>(j - c);
                    const int64_t from = rtl ? l + w - w * (i + 1) / m : l + w * i / m;
                    const int64_t to = rtl ? l + w - w * i / m : l + w * (i + 1) / m;
                    GuiTextLayout::Placed& e = entries[entryBase + j];
                    e.x = roundPx(from);
                    e.width = std::max(0, roundPx(to) - roundPx(from));
                    e.codepoint = static_cast<uint32_t>(cps[j]) & 0x1FFFFF;
                    e.font = fontOf[j];
                    e.rtl = rtl ? 1 : 0;
                    e.rtlLine = result.rightToLeft ? 1 : 0;
                    e.shaped = 1;
                    e.row = firstRow + r;
                    e.byte = byteBase + starts[j];
                }
                c = stop;
            }
        }
        rowEndPen = x;
        k = end;
    }
    // A right-to-left line reports its start; otherwise endX is the rounded pen after the last
    // row's final piece, so 2600 gives 41.
    result.endX = result.rightToLeft ? lineStartX : roundPx(rowEndPen);
    return result;
}
