#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GuiGlyphCache;
class GuiHarfBuzzFonts;

// The laid-out text of a text control: one entry per code point (plus the end sentinel when
// the text ends with a newline), placed with FreeType advances, pair kerning, bearings,
// 40-pixel tabs and optional word wrap.
//
// A hard line (up to and including its newline) lays out independently of all others. The
// text is kept in blocks of whole hard lines, a few kilobytes each, so an edit re-lays out
// only the block or blocks it touches and the blocks after it merely move by whole rows,
// while the cost of a block record is shared by many lines. Entries store their x relative
// to the control and their row relative to their block; absolute positions are computed on
// access from the control's position, so moving the control needs no layout either.
// Rows are the visual lines: row r has its baseline at top + 5 + ascent + r * line height.
class GuiTextLayout {
public:
    static constexpr int kPad = 5;           // inner padding on the left and top
    static constexpr int kWrapReserve = 22;  // both paddings and the 12-pixel vertical bar
    static constexpr int kTabWidth = 40;

    // Layout record of one character, in window pixels before scrolling.
    struct CharMetrics {
        int x;      // left edge of the glyph bitmap (tab, newline, end sentinel: the pen position)
        int y;      // baseline of the character's line
        int width;  // max(bitmap width, advance); 40 for a tab; 0 for a newline and the sentinel
        unsigned long codepoint;  // the displayed code point (the bullet in password mode)
    };

    struct Entry {
        int x;  // relative to the control's left edge
        int width;
        uint32_t codepoint : 21;  // the decoder yields at most 0x1FFFFF
        uint32_t font : 7;        // 0: the control's face; k: fallback font k - 1 (GuiFontFallback)
        uint32_t rtl : 1;         // written right to left: the caret before it stands at its right edge
        uint32_t rtlLine : 1;     // in a hard line whose direction is right to left
        uint32_t shaped : 1;      // drawn from the block's shaped glyphs, not from its code point
        int row;                  // relative to the hard line's first row
        uint32_t byte;            // relative to the hard line's first byte
    };
    // A glyph of a shaped hard line, as HarfBuzz placed it.
    struct ShapedGlyph {
        int x;    // pen position relative to the control's left edge
        int row;  // relative to the block's first row
        uint32_t index;
        int16_t dy;  // raised above the baseline by this many pixels
        uint8_t font;
    };
    static Entry makeEntry(int x, int width, uint32_t codepoint, int row, uint32_t byte) {
        return Entry{x, width, codepoint & 0x1FFFFF, 0, 0, 0, 0, row, byte};
    }

    // A full layout run. width is the control's width (it fixes the wrap limit).
    void layoutAll(FT_Face face, const std::string& text, int width, bool password, bool wordWrap);
    // text already holds the edit: the bytes [pos, pos + removed) of the old text were
    // replaced by inserted bytes at pos. Only the touched hard lines are laid out again;
    // anything the incremental path cannot vouch for (another face, font size or wrap
    // width) falls back to a full run.
    void applyEdit(FT_Face face, const std::string& text, int width, size_t pos, size_t removed,
                   size_t inserted);
    // The current entries are what layoutAll would produce for these parameters.
    bool isCurrent(FT_Face face, int width, bool password, bool wordWrap) const;

    size_t size() const { return mEntryCount; }
    bool empty() const { return mEntryCount == 0; }
    size_t codepointCount() const { return mCodepointCount; }
    int rowCount() const { return mRowCount; }
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }
    int lineHeight() const { return mLineHeight; }

    // Absolute metrics of entry i for a control whose top-left corner is (ox, oy).
    CharMetrics metric(size_t i, int ox, int oy) const;
    int rowOf(size_t i) const;
    const Entry& entryAt(size_t i) const;
    int rowTop(int row, int oy) const { return oy + 2 + row * mLineHeight; }
    int rowBaseline(int row, int oy) const { return oy + kPad + mAscent + row * mLineHeight; }
    // Entries of row r are [rowFirst(r), rowEnd(r)).
    size_t rowFirst(int row) const;
    size_t rowEnd(int row) const;
    // Rows whose baseline lies within tolerance pixels of y, as [first, last]; false if none.
    bool rowsNear(int y, int tolerance, int oy, int& first, int& last) const;
    // The entry with the smallest |x - targetX| in the entries [first, end); the first wins ties.
    size_t nearestX(size_t first, size_t end, int targetX, int ox) const;

    // Byte position of code point k: 0 for k <= 0, textLength for k at or beyond the end.
    size_t byteOffset(long long k, size_t textLength) const;

    // Content extent: right edge (0 without entries) and last baseline (0 without entries).
    int contentRight(int ox) const;
    int lastBaseline(int oy) const;

    // Calls f(index, entry, row) for the entries [first, end) in order; f returns false to stop.
    template <class F>
    void forEach(size_t first, size_t end, F&& f) const;
    // Calls f(glyph, row) for the shaped glyphs of the rows [firstRow, lastRow].
    template <class F>
    void forEachShapedGlyph(int firstRow, int lastRow, F&& f) const;
    // Where the caret stands before entry i, or after the last entry for i = size(): the
    // leading edge of a character in its direction. x relative to the control.
    int caretX(size_t i) const;

    // Bytes held by the layout (entries and block records).
    size_t memoryBytes() const;
    // A block closes at the first newline after this many bytes; small values exercise the
    // block seams in tests.
    void setBlockBytes(size_t bytes) { mBlockBytes = bytes; }

private:
    // A block of whole hard lines.
    struct Line {
        std::vector<Entry> entries;
        std::vector<ShapedGlyph> shaped;  // only for blocks with shaped hard lines
        size_t bytes = 0;                 // including the final newline
        int rows = 0;
        int right = 0;  // relative content right; meaningful only with entries
        size_t firstByte = 0;
        size_t firstEntry = 0;
        int firstRow = 0;
    };

    void layoutLine(GuiGlyphCache* glyphs, GuiHarfBuzzFonts& fonts, const unsigned char* text, size_t length,
                    bool sentinel, Line& line) const;
    void splitIntoLines(GuiGlyphCache* glyphs, const std::string& text, size_t from, size_t to, bool final,
                        std::vector<Line>& out) const;
    void takeFontMetrics(GuiGlyphCache* glyphs);
    void renumberFrom(size_t line);
    size_t lineOfEntry(size_t i) const;
    size_t lineOfRow(int row) const;
    size_t lineOfByte(size_t b) const;
    unsigned long bullet(GuiGlyphCache* glyphs) const;

    std::vector<Line> mLines;
    size_t mEntryCount = 0;
    size_t mCodepointCount = 0;
    int mRowCount = 0;
    int mRight = 0;
    size_t mTextLength = 0;
    bool mHasSentinel = false;
    size_t mBlockBytes = 2048;

    FT_Face mFace = nullptr;
    uint64_t mGeneration = 0;
    int mWidth = 0;
    bool mPassword = false;
    bool mWordWrap = false;
    bool mValid = false;
    int mAscent = 0, mDescent = 0, mLineHeight = 0;
};

template <class F>
void GuiTextLayout::forEachShapedGlyph(int firstRow, int lastRow, F&& f) const {
    if (firstRow > lastRow || mLines.empty()) {
        return;
    }
    for (size_t li = lineOfRow(std::max(0, firstRow)); li < mLines.size(); ++li) {
        const Line& line = mLines[li];
        if (line.firstRow > lastRow) {
            break;
        }
        for (const ShapedGlyph& g : line.shaped) {
            const int row = line.firstRow + g.row;
            if (row >= firstRow && row <= lastRow) {
                f(g, row);
            }
        }
    }
}

template <class F>
void GuiTextLayout::forEach(size_t first, size_t end, F&& f) const {
    if (first >= end || first >= mEntryCount) {
        return;
    }
    size_t li = lineOfEntry(first);
    size_t i = first;
    while (i < end && li < mLines.size()) {
        const Line& line = mLines[li];
        for (size_t k = i - line.firstEntry; k < line.entries.size() && i < end; ++k, ++i) {
            if (!f(i, line.entries[k], line.firstRow + line.entries[k].row)) {
                return;
            }
        }
        ++li;
    }
}
