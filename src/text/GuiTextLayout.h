#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class GuiGlyphCache;
class GuiHarfBuzzFonts;

/// The laid-out text of a text control: one entry per code point (plus the end sentinel when
/// the text ends with a newline), placed with FreeType advances, pair kerning, bearings,
/// 40-pixel tabs and optional word wrap.
///
/// A hard line (up to and including its newline) lays out independently of all others. The
/// text is kept in blocks of whole hard lines, a few kilobytes each, so an edit re-lays out
/// only the block or blocks it touches and the blocks after it merely move by whole rows,
/// while the cost of a block record is shared by many lines. Entries store their x relative
/// to the control and their row relative to their block; absolute positions are computed on
/// access from the control's position, so moving the control needs no layout either.
/// Rows are the visual lines: row r has its baseline at top + 5 + ascent + r * line height.
class GuiTextLayout {
public:
    static constexpr int kPad = 5;  ///< Inner padding on the left and top, in pixels.
    /// Pixels of the width that wrapped text leaves free: both paddings and the 12-pixel
    /// vertical bar.
    static constexpr int kWrapReserve = 22;
    static constexpr int kTabWidth = 40;  ///< Width of a tab in pixels: it advances by this much.

    /// Layout record of one character, in window pixels before scrolling.
    struct CharMetrics {
        /// Left edge of the glyph bitmap (tab, newline, end sentinel: the pen position).
        int x;
        int y;  ///< Baseline of the character's line.
        /// max(bitmap width, advance); 40 for a tab; 0 for a newline and the sentinel.
        int width;
        unsigned long codepoint;  ///< The displayed code point (the bullet in password mode).
    };

    /// Layout record of one code point as it is placed: relative to the control and to its
    /// block, with its row and first byte. Blocks store it compacted (Entry).
    struct Placed {
        int x;      ///< As CharMetrics::x, relative to the control's left edge.
        int width;  ///< As CharMetrics::width.
        /// The displayed code point (the bullet in password mode).
        uint32_t codepoint : 21;  // the decoder yields at most 0x1FFFFF
        /// 0: the control's face; k: fallback font k - 1 (GuiFontFallback).
        uint32_t font : 7;
        /// Written right to left: the caret before it stands at its right edge.
        uint32_t rtl : 1;
        uint32_t rtlLine : 1;  ///< In a hard line whose direction is right to left.
        /// Drawn from the block's shaped glyphs, not from its code point.
        uint32_t shaped : 1;
        int row;        ///< Row relative to the first row of its block.
        uint32_t byte;  ///< Byte offset relative to the first byte of its block.
    };
    /// Layout record of one code point as read back: relative to the control, without its
    /// row and byte (rowOf, byteOffset). The layout stores it in 6 bytes, with the text of
    /// its block, from which the code point is read again.
    struct Entry {
        int x;  ///< As CharMetrics::x, relative to the control's left edge.
        /// As CharMetrics::width (widths beyond kMaxWidth are stored as kMaxWidth).
        int width;
        /// The displayed code point (the bullet in password mode).
        uint32_t codepoint : 21;
        /// 0: the control's face; k: fallback font k - 1 (GuiFontFallback).
        uint32_t font : 7;
        /// Written right to left: the caret before it stands at its right edge.
        uint32_t rtl : 1;
        uint32_t rtlLine : 1;  ///< In a hard line whose direction is right to left.
        /// Drawn from the block's shaped glyphs, not from its code point.
        uint32_t shaped : 1;
        /// Bytes of the code point in the text (0 for the end sentinel).
        uint32_t bytes;
    };
    static constexpr int kMaxWidth = 0xFFFF;     ///< Widest width an entry stores.
    static constexpr size_t kByteMarkStep = 64;  ///< Entries between two byte and x marks.
    /// A glyph of a shaped hard line, as HarfBuzz placed it.
    struct ShapedGlyph {
        int x;           ///< Pen position relative to the control's left edge.
        int row;         ///< Relative to the block's first row.
        uint32_t index;  ///< Glyph index in its font.
        int16_t dy;      ///< Raised above the baseline by this many pixels.
        uint8_t font;    ///< The font, numbered as Entry::font.
    };
    /// A code point drawn from itself in the control's face, written left to right.
    static Placed makePlaced(int x, int width, uint32_t codepoint, int row, uint32_t byte) {
        return Placed{x, width, codepoint & 0x1FFFFF, 0, 0, 0, 0, row, byte};
    }

    /// A full layout run of text (UTF-8) in face. width is the control's width (it fixes the
    /// wrap limit); password lays out a bullet for every code point on one line; wordWrap
    /// breaks lines at spaces before width - kWrapReserve.
    void layoutAll(FT_Face face, const std::string& text, int width, bool password, bool wordWrap);
    /// text already holds the edit: the bytes [pos, pos + removed) of the old text were
    /// replaced by inserted bytes at pos. Only the touched hard lines are laid out again;
    /// anything the incremental path cannot vouch for (another face, font size or wrap
    /// width) falls back to a full run.
    void applyEdit(FT_Face face, const std::string& text, int width, size_t pos, size_t removed,
                   size_t inserted);
    /// The current entries are what layoutAll would produce for these parameters.
    bool isCurrent(FT_Face face, int width, bool password, bool wordWrap) const;

    /// Number of entries: the code points, plus the end sentinel when the text ends with a
    /// newline.
    size_t size() const { return mEntryCount; }
    /// True without entries (an empty text).
    bool empty() const { return mEntryCount == 0; }
    /// Number of code points of the text laid out.
    size_t codepointCount() const { return mCodepointCount; }
    /// Number of rows (visual lines).
    int rowCount() const { return mRowCount; }
    /// The face's ascent, descent and line height in pixels, as of the last layout run.
    /// @{
    int ascent() const { return mAscent; }
    int descent() const { return mDescent; }
    int lineHeight() const { return mLineHeight; }
    /// @}

    /// Absolute metrics of entry i for a control whose top-left corner is (ox, oy).
    CharMetrics metric(size_t i, int ox, int oy) const;
    /// The row of entry i (0 to size() - 1).
    int rowOf(size_t i) const;
    /// Entry i (0 to size() - 1).
    Entry entryAt(size_t i) const;
    /// Top of a row's line box for a control whose top is oy.
    int rowTop(int row, int oy) const { return oy + 2 + row * mLineHeight; }
    /// Baseline of a row for a control whose top is oy.
    int rowBaseline(int row, int oy) const { return oy + kPad + mAscent + row * mLineHeight; }
    /// Entries of row r are [rowFirst(r), rowEnd(r)); 0 for a negative row, size() beyond the
    /// last.
    /// @{
    size_t rowFirst(int row) const;
    size_t rowEnd(int row) const;
    /// @}
    /// Rows whose baseline lies within tolerance pixels of y, as [first, last]; false if none.
    bool rowsNear(int y, int tolerance, int oy, int& first, int& last) const;
    /// The entry with the smallest |x - targetX| in the entries [first, end) for a control
    /// whose left edge is ox; the first wins ties; end when the range is empty.
    size_t nearestX(size_t first, size_t end, int targetX, int ox) const;

    /// Byte position of code point k: 0 for k <= 0, textLength for k at or beyond the end.
    size_t byteOffset(long long k, size_t textLength) const;

    /// Content extent for a control at (ox, oy): right edge (0 without entries) and last
    /// baseline (0 without entries).
    /// @{
    int contentRight(int ox) const;
    int lastBaseline(int oy) const;
    /// @}

    /// Calls f(index, entry, row) for the entries [first, end) in order; f returns false to stop.
    template <class F>
    void forEach(size_t first, size_t end, F&& f) const;
    /// Calls f(glyph, row) for the shaped glyphs of the rows [firstRow, lastRow].
    template <class F>
    void forEachShapedGlyph(int firstRow, int lastRow, F&& f) const;
    /// Where the caret stands before entry i, or after the last entry for i = size(): the
    /// leading edge of a character in its direction. x relative to the control; kPad without
    /// entries.
    int caretX(size_t i) const;

    /// The rows whose drawing the edits since forgetChangedRows may have changed, as [first,
    /// last] (last INT_MAX: every row from first on; a full layout run: all rows); false
    /// when nothing was laid out since.
    bool changedRows(int& first, int& last) const {
        first = mChangedFirst;
        last = mChangedLast;
        return first <= last;
    }
    /// The rows as they are now have been drawn.
    void forgetChangedRows() {
        mChangedFirst = INT_MAX;
        mChangedLast = -1;
    }

    /// Bytes held by the layout (entries, the blocks' text and block records).
    size_t memoryBytes() const;
    /// A block closes at the first newline after this many bytes (2048 by default); takes
    /// effect at the next layout run.
    void setBlockBytes(size_t bytes) { mBlockBytes = bytes; }

private:
    // An entry as stored: its x from its group's x mark, its width, and its marks as in
    // Entry. The code point is read from the block's text.
    struct Packed {
        uint16_t dx;
        uint16_t width;
        uint16_t font : 7;
        uint16_t rtl : 1;
        uint16_t rtlLine : 1;
        uint16_t shaped : 1;
        uint16_t bytes : 3;
    };
    // A block of whole hard lines. Entries come in groups of kByteMarkStep: a group's x
    // values are stored from its smallest, unless they spread wider than 16 bits can hold
    // (a huge font, a long line of mixed directions); such a group keeps them whole.
    struct Line {
        std::vector<Packed> entries;
        std::string text;                  // the block's bytes, including the final newline
        std::vector<uint32_t> rowStarts;   // the first entry of each row, relative
        std::vector<uint32_t> byteMarks;   // the relative byte of entries 0, kByteMarkStep, ...
        std::vector<int32_t> xMarks;       // the smallest x of each group
        std::vector<uint32_t> wideGroups;  // groups whose x are kept whole, ascending
        std::vector<int32_t> wideX;        // their x, kByteMarkStep per group
        std::vector<ShapedGlyph> shaped;   // only for blocks with shaped hard lines
        int rows = 0;
        int right = 0;  // relative content right; meaningful only with entries
        size_t firstByte = 0;
        size_t firstEntry = 0;
        int firstRow = 0;

        size_t bytes() const { return text.size(); }
        // The row, relative to the block, of its entry k.
        int rowOfEntry(size_t k) const;
        // The byte, relative to the block, of its entry k.
        size_t byteOfEntry(size_t k) const;
        // The x of entry k.
        int xOf(size_t k) const;
        // Entry k read back, its first byte at byte (relative); bullet in password mode.
        Entry read(size_t k, size_t byte, uint32_t bullet) const;
    };

    void layoutLine(GuiGlyphCache* glyphs, GuiHarfBuzzFonts& fonts, const unsigned char* text, size_t length,
                    bool sentinel, Line& line, std::vector<Placed>& placed) const;
    static void compact(const std::vector<Placed>& placed, Line& line);
    void splitIntoLines(GuiGlyphCache* glyphs, const std::string& text, size_t from, size_t to, bool final,
                        std::vector<Line>& out) const;
    void takeFontMetrics(GuiGlyphCache* glyphs);
    void renumberFrom(size_t line);
    size_t lineOfEntry(size_t i) const;
    size_t lineOfRow(int row) const;
    size_t lineOfByte(size_t b) const;
    // The entry whose bytes hold byte b of the text; size() at the end.
    size_t entryOfByte(size_t b) const;
    void noteChangedRows(int first, int last);
    unsigned long bullet(GuiGlyphCache* glyphs) const;
    // The code point shown for every entry in password mode, else 0.
    uint32_t shownBullet() const { return mPassword ? mBullet : 0; }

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
    uint32_t mBullet = 0;  // as of the last layout run
    bool mWordWrap = false;
    bool mValid = false;
    int mChangedFirst = INT_MAX;  // rows changed since takeChangedRows, empty when first > last
    int mChangedLast = -1;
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
        size_t k = i - line.firstEntry;
        // The row follows the block's row starts as the entries go by, the byte their lengths.
        int row = line.rowOfEntry(k);
        size_t byte = line.byteOfEntry(k);
        size_t nextRowStart = static_cast<size_t>(row) + 1 < line.rowStarts.size() ? line.rowStarts[row + 1]
                                                                                   : line.entries.size();
        for (; k < line.entries.size() && i < end; ++k, ++i) {
            while (k >= nextRowStart) {
                ++row;
                nextRowStart = static_cast<size_t>(row) + 1 < line.rowStarts.size() ? line.rowStarts[row + 1]
                                                                                    : line.entries.size();
            }
            const Entry e = line.read(k, byte, shownBullet());
            byte += e.bytes;
            if (!f(i, e, line.firstRow + row)) {
                return;
            }
        }
        ++li;
    }
}
