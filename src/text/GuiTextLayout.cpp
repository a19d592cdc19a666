/*
 * Lays out UTF-8 text as one positioned entry per code point, plus a zero-width sentinel when the
 * text ends with a newline, split into blocks (Line) that each end after a newline once they hold
 * mBlockBytes bytes. layoutLine places characters with the glyph cache, kerning, tabs and word
 * wrap, and hands a hard line that needs shaping to GuiTextShaper; compact then packs the entries
 * into 6-byte records with per-group byte and x marks. layoutAll lays out everything, while
 * applyEdit lays out again only the blocks an edit touched, falling back to layoutAll whenever the
 * stored state does not match. renumberFrom keeps each block's running first byte, entry and row,
 * which the binary searches in lineOfEntry, lineOfRow and lineOfByte depend on. Rows needing a
 * redraw accumulate through noteChangedRows.
 */
#include "text/GuiTextLayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "text/GuiGlyphCache.h"
#include "text/GuiHarfBuzzFonts.h"
#include "text/GuiTextShaper.h"
#include "text/GuiUtf8.h"

namespace {

// Drawn for each character of a password field when the face has a glyph for it; bullet() falls
// back to kBulletFallback otherwise.
constexpr unsigned long kBullet = 0x2022;
constexpr unsigned long kBulletFallback = '*';
constexpr uint32_t kNewline = 10;
constexpr uint32_t kTab = 9;
// Code point that read() reports for an entry with no bytes, which is the sentinel.
constexpr uint32_t kSentinel = 32;

// Right edge that an entry contributes to the content width: the next entry's x when the
// next entry is on the same row, otherwise its own x + max(width, 1).
int lineRight(const std::vector<GuiTextLayout::Placed>& entries) {
    // Stays INT_MIN for no entries; layoutLine only calls this for a non-empty block.
    int right = INT_MIN;
    for (size_t k = 0; k < entries.size(); ++k) {
        const auto& e = entries[k];
        if (e.shaped) {
            // Shaped rows are in visual order; each entry spans its own box.
            right = std::max(right, e.x + std::max(e.width, 1));
            continue;
        }
        // The next entry's x already includes this entry's advance and any kerning, so the measure
        // follows the pen rather than this entry's box.
        const bool nextOnRow = k + 1 < entries.size() && entries[k + 1].row == e.row;
        right = std::max(right, nextOnRow ? entries[k + 1].x : e.x + std::max(e.width, 1));
    }
    return right;
}

}  // namespace

unsigned long GuiTextLayout::bullet(GuiGlyphCache* glyphs) const {
    return glyphs && glyphs->glyphIndex(kBullet) != 0 ? kBullet : kBulletFallback;
}

// Without a glyph cache every metric is 0. The generation stored here is what isCurrent compares
// to tell whether the cache changed since this layout.
void GuiTextLayout::takeFontMetrics(GuiGlyphCache* glyphs) {
    mAscent = glyphs ? glyphs->ascent() : 0;
    mDescent = glyphs ? glyphs->descent() : 0;
    mLineHeight = glyphs ? glyphs->lineHeight() : 0;
    mGeneration = glyphs ? glyphs->generation() : 0;
}

void GuiTextLayout::layoutLine(GuiGlyphCache* glyphs, GuiHarfBuzzFonts& fonts, const unsigned char* text,
                               size_t length, bool sentinel, Line& line, std::vector<Placed>& entries) const {
    entries.clear();
    line.shaped.clear();
    entries.reserve(length + (sentinel ? 1 : 0));
    const int lineStartX = kPad;
    // The max keeps the limit at least one pixel right of the row start when the field is narrower
    // than the reserve, so each row still takes a character.
    const int wrapLimit = lineStartX + std::max(1, mWidth - kWrapReserve);
    const unsigned long bulletCp = shownBullet();
    const bool kerning = glyphs && glyphs->hasKerning();
    int penX = lineStartX;
    int row = 0;
    unsigned prevGlyph = 0;
    bool havePrev = false;
    bool prevWhitespace = false;
    size_t lineStart = 0;
    // Entry index just after the last space or tab on the current row, where a wrap may move the
    // rest down; -1 when the row has no such break yet.
    long breakIndex = -1;
    int breakPenX = 0;

    // Where the current hard line began, so that it can go to the shaper when it needs to.
    size_t hardStart = 0;
    size_t hardEntries = 0;
    int hardRow = 0;
    size_t pos = 0;
    while (pos < length) {
        unsigned long cp = text[pos];
        size_t n = 1;
        if (cp >= 0x80) {
            n = GuiUtf8::read_utf8_char(text + pos, length - pos, cp);
            // The whole hard line, from hardStart to the next newline, is dropped and laid out
            // again by the shaper, which appends its entries and shaped glyphs. pos then jumps to
            // the newline, which this loop places as usual on the row after the shaper's last one.
            if (!mPassword && GuiTextShaper::needsShaping(glyphs, cp, n)) {
                const void* nl = std::memchr(text + pos, '\n', length - pos);
                const size_t lineEnd =
                    nl ? static_cast<size_t>(static_cast<const unsigned char*>(nl) - text) : length;
                entries.resize(hardEntries, makePlaced(0, 0, 0, 0, 0));
                const GuiTextShaper::LineResult r = GuiTextShaper::layoutLine(
                    mFace, fonts, text + hardStart, lineEnd - hardStart, static_cast<uint32_t>(hardStart),
                    hardRow, lineStartX, wrapLimit, mWordWrap, entries, line.shaped);
                row = hardRow + r.rows - 1;
                penX = r.endX;
                pos = lineEnd;
                continue;
            }
        }
        // Block-local byte where this code point starts, taken before pos moves past it.
        const auto byte = static_cast<uint32_t>(pos);
        pos += n;
        // Taken before the newline and tab checks, so in a password every character, newlines
        // included, is a bullet on one row and nothing is shaped.
        if (mPassword) {
            cp = bulletCp;
        }
        // A newline is a zero-width entry at the pen. It ends the row and starts a new hard line;
        // since no pair spans it, kerning restarts after it.
        if (cp == kNewline) {
            entries.push_back(makePlaced(penX, 0, kNewline, row, byte));
            penX = lineStartX;
            ++row;
            havePrev = false;
            prevWhitespace = true;
            lineStart = entries.size();
            breakIndex = -1;
            hardStart = pos;
            hardEntries = entries.size();
            hardRow = row;
            continue;
        }
        // A tab advances by the fixed kTabWidth and is a break point, like a space.
        if (cp == kTab) {
            entries.push_back(makePlaced(penX, kTabWidth, kTab, row, byte));
            penX += kTabWidth;
            havePrev = false;
            prevWhitespace = true;
            breakIndex = static_cast<long>(entries.size());
            breakPenX = penX;
            continue;
        }
        const bool space = cp == ' ';
        const unsigned index = glyphs ? glyphs->glyphIndex(cp) : 0;
        // Kerning applies only between two adjacent visible glyphs; never after a newline, tab or
        // space.
        if (havePrev && kerning && !prevWhitespace && !space) {
            penX += glyphs->kerning(prevGlyph, index);
        }
        int advance = 0, bitmapWidth = 0, left = 0;
        if (glyphs) {
            const GuiGlyphInfo& g = glyphs->glyph(index);
            if (g.loaded) {
                advance = g.advance;
                bitmapWidth = g.bitmapWidth;
                left = g.left;
            }
        }
        // Example: in "ab cd", the space leaves breakIndex at c's entry and breakPenX at c's x,
        // say kPad+30. If d overflows, c drops to the next row at kPad (shift 30), d follows at
        // its pen minus 30, and the space stays at the end of the first row.
        if (mWordWrap && !space && penX + advance > wrapLimit) {
            // Move the word after the last break down, leaving its whitespace at the row's end.
            if (static_cast<long>(lineStart) < breakIndex &&
                breakIndex <= static_cast<long>(entries.size())) {
                const int shift = breakPenX - lineStartX;
                for (size_t k = static_cast<size_t>(breakIndex); k < entries.size(); ++k) {
                    ++entries[k].row;
                    entries[k].x -= shift;
                }
                penX -= shift;
                ++row;
                lineStart = static_cast<size_t>(breakIndex);
                breakIndex = -1;
            }
            // A word wider than the field is split at the last character that fits.
            if (penX + advance > wrapLimit && entries.size() > lineStart) {
                penX = lineStartX;
                ++row;
                lineStart = entries.size();
                breakIndex = -1;
            }
        }
        // x includes the glyph's left bearing; the width is at least the advance so an
        // empty-bitmap glyph still spans its space.
        entries.push_back(
            makePlaced(penX + left, std::max(bitmapWidth, advance), static_cast<uint32_t>(cp), row, byte));
        penX += advance;
        prevGlyph = index;
        havePrev = true;
        prevWhitespace = space;
        if (space) {
            breakIndex = static_cast<long>(entries.size());
            breakPenX = penX;
        }
    }
    // The sentinel sits at the pen with byte equal to the block length, giving the caret a place
    // on the empty row after a trailing newline.
    if (sentinel) {
        entries.push_back(makePlaced(penX, 0, kSentinel, row, static_cast<uint32_t>(length)));
    }
    line.text.assign(reinterpret_cast<const char*>(text), length);
    // An empty block has no rows; otherwise rows run 0 to the last entry's row.
    line.rows = entries.empty() ? 0 : entries.back().row + 1;
    line.right = entries.empty() ? INT_MIN : lineRight(entries);
    compact(entries, line);
}

// Stores the placed entries of a block as packed entries, row starts and byte and x marks.
// The layout of a megabyte is a million entries or more; 6 bytes each, with the block's text
// to read the code points from, it takes about 7 bytes per code point.
void GuiTextLayout::compact(const std::vector<Placed>& placed, Line& line) {
    static_assert(sizeof(Packed) == 6);
    const size_t n = placed.size();
    // Ceiling division: with step S, 2S+1 entries make 3 groups, the last holding one entry.
    const size_t groups = (n + kByteMarkStep - 1) / kByteMarkStep;
    line.entries.resize(n);
    line.rowStarts.resize(static_cast<size_t>(line.rows));
    line.byteMarks.resize(groups);
    line.xMarks.resize(groups);
    line.wideGroups.clear();
    line.wideX.clear();
    Packed* out = line.entries.data();
    int nextRow = 0;
    for (size_t g = 0; g < groups; ++g) {
        const size_t from = g * kByteMarkStep;
        const size_t to = std::min(n, from + kByteMarkStep);
        int lo = INT_MAX, hi = INT_MIN;
        for (size_t k = from; k < to; ++k) {
            lo = std::min(lo, placed[k].x);
            hi = std::max(hi, placed[k].x);
        }
        // dx is stored in 16 bits relative to the group's smallest x. A group spanning more than
        // that range keeps every x whole in wideX and stores dx as 0.
        const bool wide = static_cast<long long>(hi) - lo > 0xFFFF;
        if (wide) {
            line.wideGroups.push_back(static_cast<uint32_t>(g));
        }
        line.xMarks[g] = lo;
        // Block-local byte of the group's first entry, the starting point for byteOfEntry and
        // entryOfByte.
        line.byteMarks[g] = placed[from].byte;
        for (size_t k = from; k < to; ++k) {
            const Placed& p = placed[k];
            // Rows only grow in a block; a row without entries starts where the next one does.
            while (nextRow <= p.row) {
                line.rowStarts[static_cast<size_t>(nextRow++)] = static_cast<uint32_t>(k);
            }
            if (wide) {
                line.wideX.push_back(p.x);
            }
            // An entry's byte count is the gap to the next entry's byte (or to the block end),
            // capped at 7 for the bit field. The inner min makes it 0 rather than wrap when the
            // next byte is lower; the sentinel gets 0 because its byte is the block length.
            const size_t nextByte = k + 1 < n ? placed[k + 1].byte : line.bytes();
            const auto bytes =
                static_cast<unsigned>(std::min<size_t>(nextByte - std::min<size_t>(nextByte, p.byte), 7));
            // Built whole, so that the bit fields are stored at once.
            out[k] = Packed{static_cast<uint16_t>(wide ? 0 : p.x - lo),
                            static_cast<uint16_t>(std::clamp(p.width, 0, kMaxWidth)),
                            static_cast<uint16_t>(p.font),
                            static_cast<uint16_t>(p.rtl),
                            static_cast<uint16_t>(p.rtlLine),
                            static_cast<uint16_t>(p.shaped),
                            static_cast<uint16_t>(bytes)};
        }
    }
}

// Rows without entries share their start with the next row, and upper_bound passes all equal
// starts, so k maps to the last row with that start, the one that holds it.
int GuiTextLayout::Line::rowOfEntry(size_t k) const {
    const auto it = std::upper_bound(rowStarts.begin(), rowStarts.end(), static_cast<uint32_t>(k));
    return it == rowStarts.begin() ? 0 : static_cast<int>(it - rowStarts.begin()) - 1;
}

// Adds the byte counts of at most kByteMarkStep-1 entries after the group's mark, so the cost does
// not grow with the block's size.
size_t GuiTextLayout::Line::byteOfEntry(size_t k) const {
    const size_t mark = k / kByteMarkStep;
    size_t byte = mark < byteMarks.size() ? byteMarks[mark] : 0;
    for (size_t j = mark * kByteMarkStep; j < k; ++j) {
        byte += entries[j].bytes;
    }
    return byte;
}

// wideGroups is filled in ascending group order by compact, so a binary search finds the group;
// wideX holds that group's x values in entry order.
int GuiTextLayout::Line::xOf(size_t k) const {
    const size_t group = k / kByteMarkStep;
    if (!wideGroups.empty()) {
        const auto it = std::lower_bound(wideGroups.begin(), wideGroups.end(), static_cast<uint32_t>(group));
        if (it != wideGroups.end() && *it == group) {
            return wideX[static_cast<size_t>(it - wideGroups.begin()) * kByteMarkStep + k % kByteMarkStep];
        }
    }
    return xMarks[group] + entries[k].dx;
}

// A non-zero bullet marks a password layout: every character with bytes reads as the bullet,
// whatever the text holds.
GuiTextLayout::Entry GuiTextLayout::Line::read(size_t k, size_t byte, uint32_t bullet) const {
    const Packed& p = entries[k];
    // The sentinel has no bytes; everything else is read where the layout read it.
    unsigned long cp = kSentinel;
    if (p.bytes > 0) {
        if (bullet != 0) {
            cp = bullet;
        } else if (byte < text.size()) {
            GuiUtf8::read_utf8_char(reinterpret_cast<const unsigned char*>(text.data()) + byte,
                                    text.size() - byte, cp);
        }
    }
    return Entry{xOf(k),   p.width, static_cast<uint32_t>(cp) & 0x1FFFFF, p.font, p.rtl, p.rtlLine,
                 p.shaped, p.bytes};
}

void GuiTextLayout::splitIntoLines(GuiGlyphCache* glyphs, const std::string& text, size_t from, size_t to,
                                   bool final, std::vector<Line>& out) const {
    // One font set serves every block of this call.
    GuiHarfBuzzFonts fonts;
    std::vector<Placed> placed;
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t start = from;
    // Blocks end after the first newline once they hold mBlockBytes bytes; the last one of
    // the text takes whatever is left. Password text is one block: newlines are bullets there.
    while (start < to && !mPassword) {
        // The search starts at the block's mBlockBytes-th byte. Example with mBlockBytes 4 from
        // byte 0: a newline at byte 3 ends a 4-byte block, a newline at byte 5 ends one of 6
        // bytes.
        const size_t searchFrom = start + std::max<size_t>(mBlockBytes, 1) - 1;
        const void* nl = searchFrom < to ? std::memchr(p + searchFrom, '\n', to - searchFrom) : nullptr;
        size_t end = nl ? static_cast<size_t>(static_cast<const unsigned char*>(nl) - p) + 1 : to;
        // On a final call, the rest without a newline becomes the last block below. On a non-final
        // call it is laid out up to `to`, which applyEdit makes end after a newline.
        if (!nl && final) {
            break;
        }
        out.emplace_back();
        layoutLine(glyphs, fonts, p + start, end - start, false, out.back(), placed);
        start = end;
    }
    if (final) {
        // When the text ends with a newline, the sentinel stands on the empty last line.
        const bool sentinel = !mPassword && !text.empty() && text.back() == '\n';
        out.emplace_back();
        layoutLine(glyphs, fonts, p + start, to - start, sentinel, out.back(), placed);
    }
}

// Lays out from scratch and marks every row as changed.
void GuiTextLayout::layoutAll(FT_Face face, const std::string& text, int width, bool password,
                              bool wordWrap) {
    GuiGlyphCache* glyphs = GuiGlyphCache::forFace(face);
    mFace = face;
    mWidth = width;
    mPassword = password;
    mWordWrap = wordWrap;
    mBullet = static_cast<uint32_t>(bullet(glyphs));
    takeFontMetrics(glyphs);
    mLines.clear();
    splitIntoLines(glyphs, text, 0, text.size(), true, mLines);
    mTextLength = text.size();
    mHasSentinel = !mPassword && !text.empty() && text.back() == '\n';
    mValid = true;
    renumberFrom(0);
    noteChangedRows(0, INT_MAX);
}

// Width matters only with word wrap; a new glyph cache generation also makes the layout stale.
bool GuiTextLayout::isCurrent(FT_Face face, int width, bool password, bool wordWrap) const {
    if (!mValid || face != mFace || password != mPassword || wordWrap != mWordWrap) {
        return false;
    }
    if (wordWrap && width != mWidth) {
        return false;
    }
    GuiGlyphCache* glyphs = GuiGlyphCache::forFace(face);
    return (glyphs ? glyphs->generation() : 0) == mGeneration;
}

// pos, removed and inserted are bytes, pos in both texts. The length check catches an edit that
// does not match the text this layout was built from.
void GuiTextLayout::applyEdit(FT_Face face, const std::string& text, int width, size_t pos, size_t removed,
                              size_t inserted) {
    const bool consistent = mValid && !mLines.empty() && mTextLength - removed + inserted == text.size() &&
                            pos + removed <= mTextLength;
    // One password line holds the whole text, so a full run is as cheap as a partial one.
    if (!consistent || mPassword || !isCurrent(face, width, mPassword, mWordWrap)) {
        layoutAll(face, text, width, mPassword, mWordWrap);
        return;
    }
    mWidth = width;
    GuiGlyphCache* glyphs = GuiGlyphCache::forFace(face);
    const size_t first = lineOfByte(pos);
    // When pos+removed is a block's first byte, that following block is redone as well.
    const size_t last = lineOfByte(pos + removed);
    const bool final = last + 1 == mLines.size();
    const size_t from = mLines[first].firstByte;
    const size_t oldTo = mLines[last].firstByte + mLines[last].bytes();
    const size_t newTo = oldTo - removed + inserted;
    // A non-final stretch must still end in a newline in the new text, or the block boundary after
    // it would move; e.g. deleting the newline that ended the last touched block makes everything
    // be laid out again.
    if (!final && (newTo == 0 || text[newTo - 1] != '\n')) {
        layoutAll(face, text, width, mPassword, mWordWrap);
        return;
    }
    // Rows before the one holding the edit keep their drawing, but for the row above it when
    // words wrap: a shorter word may now wrap up there.
    const int rowsBefore = mRowCount;
    const int above = mWordWrap ? 1 : 0;
    // An edit at the end of the text starts on the last row, one earlier with word wrap.
    const int firstChanged = pos < mTextLength ? rowOf(entryOfByte(pos)) - above : mRowCount - 1 - above;
    std::vector<Line> fresh;
    splitIntoLines(glyphs, text, from, newTo, final, fresh);
    mLines.erase(mLines.begin() + static_cast<long>(first), mLines.begin() + static_cast<long>(last) + 1);
    mLines.insert(mLines.begin() + static_cast<long>(first), std::make_move_iterator(fresh.begin()),
                  std::make_move_iterator(fresh.end()));
    mTextLength = text.size();
    mHasSentinel = !text.empty() && text.back() == '\n';
    // Renumbering from the first replaced block corrects the totals of all blocks after it.
    renumberFrom(first);
    // With as many rows as before, the rows after the edited hard line stay where they were.
    int lastChanged = INT_MAX;
    // A changed row count moves every later row, so the change runs to the end (INT_MAX);
    // otherwise it ends at the row of the first newline after the inserted text.
    if (mRowCount == rowsBefore) {
        const void* nl = std::memchr(text.data() + pos + inserted, '\n', text.size() - pos - inserted);
        if (nl) {
            lastChanged = rowOf(entryOfByte(static_cast<size_t>(static_cast<const char*>(nl) - text.data())));
        }
    }
    noteChangedRows(std::max(0, firstChanged), lastChanged);
}

// Widens the pending range to the union with first..last; it never narrows it.
void GuiTextLayout::noteChangedRows(int first, int last) {
    mChangedFirst = std::min(mChangedFirst, first);
    mChangedLast = std::max(mChangedLast, last);
}

size_t GuiTextLayout::entryOfByte(size_t b) const {
    // A byte at or past the text end maps to mEntryCount, one past the last entry.
    if (mLines.empty() || b >= mTextLength) {
        return mEntryCount;
    }
    const Line& line = mLines[lineOfByte(b)];
    const size_t local = b - line.firstByte;
    // The last byte mark at or before the byte, then entry by entry.
    const auto mark =
        std::upper_bound(line.byteMarks.begin(), line.byteMarks.end(), static_cast<uint32_t>(local));
    size_t k = mark == line.byteMarks.begin()
                   ? 0
                   : static_cast<size_t>(mark - line.byteMarks.begin() - 1) * kByteMarkStep;
    size_t byte = line.byteOfEntry(k);
    // Stops at the entry whose bytes contain the local byte, so a byte inside a multi-byte
    // character maps to that character's entry.
    while (k + 1 < line.entries.size() && byte + line.entries[k].bytes <= local) {
        byte += line.entries[k].bytes;
        ++k;
    }
    return line.firstEntry + k;
}

// Running totals continue from the block before `from`; from 0 or out of range they restart at the
// first block.
void GuiTextLayout::renumberFrom(size_t from) {
    size_t byte = 0, entry = 0;
    int row = 0;
    if (from > 0 && from <= mLines.size()) {
        const Line& prev = mLines[from - 1];
        byte = prev.firstByte + prev.bytes();
        entry = prev.firstEntry + prev.entries.size();
        row = prev.firstRow + prev.rows;
    } else {
        from = 0;
    }
    for (size_t i = from; i < mLines.size(); ++i) {
        Line& line = mLines[i];
        line.firstByte = byte;
        line.firstEntry = entry;
        line.firstRow = row;
        byte += line.bytes();
        entry += line.entries.size();
        row += line.rows;
    }
    mEntryCount = entry;
    mRowCount = row;
    // The sentinel is an entry but not a code point of the text.
    mCodepointCount = mEntryCount - (mHasSentinel ? 1 : 0);
    // Taken over every block, not just the renumbered ones, because a replaced block may have been
    // the widest.
    mRight = INT_MIN;
    for (const Line& line : mLines) {
        if (!line.entries.empty()) {
            mRight = std::max(mRight, line.right);
        }
    }
}

// Entry indices of blocks rise with their order, so the last block starting at or before i holds
// it.
size_t GuiTextLayout::lineOfEntry(size_t i) const {
    auto it = std::upper_bound(mLines.begin(), mLines.end(), i,
                               [](size_t v, const Line& l) { return v < l.firstEntry; });
    return it == mLines.begin() ? 0 : static_cast<size_t>(it - mLines.begin()) - 1;
}

size_t GuiTextLayout::lineOfRow(int row) const {
    auto it = std::upper_bound(mLines.begin(), mLines.end(), row,
                               [](int v, const Line& l) { return v < l.firstRow; });
    size_t li = it == mLines.begin() ? 0 : static_cast<size_t>(it - mLines.begin()) - 1;
    // Skip an empty last line whose first row equals the row count.
    while (li > 0 && mLines[li].rows == 0) {
        --li;
    }
    return li;
}

size_t GuiTextLayout::lineOfByte(size_t b) const {
    auto it = std::upper_bound(mLines.begin(), mLines.end(), b,
                               [](size_t v, const Line& l) { return v < l.firstByte; });
    size_t li = it == mLines.begin() ? 0 : static_cast<size_t>(it - mLines.begin()) - 1;
    // Only the last block may be empty, so no two blocks share a first byte.
    return std::min(li, mLines.size() - 1);
}

// Positions are offset by the origin ox, oy; the baseline is that of the entry's row.
GuiTextLayout::CharMetrics GuiTextLayout::metric(size_t i, int ox, int oy) const {
    const Line& line = mLines[lineOfEntry(i)];
    const size_t k = i - line.firstEntry;
    const Entry e = line.read(k, line.byteOfEntry(k), shownBullet());
    return CharMetrics{ox + e.x, rowBaseline(line.firstRow + line.rowOfEntry(k), oy), e.width, e.codepoint};
}

GuiTextLayout::Entry GuiTextLayout::entryAt(size_t i) const {
    const Line& line = mLines[lineOfEntry(i)];
    const size_t k = i - line.firstEntry;
    return line.read(k, line.byteOfEntry(k), shownBullet());
}

int GuiTextLayout::rowOf(size_t i) const {
    const Line& line = mLines[lineOfEntry(i)];
    return line.firstRow + line.rowOfEntry(i - line.firstEntry);
}

size_t GuiTextLayout::rowFirst(int row) const {
    if (row < 0) {
        return 0;
    }
    if (row >= mRowCount) {
        return mEntryCount;
    }
    const Line& line = mLines[lineOfRow(row)];
    const auto local = static_cast<size_t>(row - line.firstRow);
    return line.firstEntry + (local < line.rowStarts.size() ? line.rowStarts[local] : line.entries.size());
}

size_t GuiTextLayout::rowEnd(int row) const {
    if (row < 0) {
        return 0;
    }
    if (row >= mRowCount) {
        return mEntryCount;
    }
    const Line& line = mLines[lineOfRow(row)];
    const auto next = static_cast<size_t>(row - line.firstRow) + 1;
    return line.firstEntry + (next < line.rowStarts.size() ? line.rowStarts[next] : line.entries.size());
}

bool GuiTextLayout::rowsNear(int y, int tolerance, int oy, int& first, int& last) const {
    if (mRowCount == 0) {
        return false;
    }
    const int base0 = rowBaseline(0, oy);
    if (mLineHeight <= 0) {
        // Every row shares one baseline.
        if (std::abs(base0 - y) > tolerance) {
            return false;
        }
        first = 0;
        last = mRowCount - 1;
        return true;
    }
    // Row r's baseline is taken as base0 + r·mLineHeight. Example: base0 20, height 10, y 37,
    // tolerance 5: lo 12 and hi 22 give rows 2 to 2, baseline 40.
    const long lo = y - tolerance - base0;
    const long hi = y + tolerance - base0;
    // Ceiling and floor divisions that also hold for negative numerators.
    long rlo = lo >= 0 ? (lo + mLineHeight - 1) / mLineHeight : -((-lo) / mLineHeight);
    long rhi = hi >= 0 ? hi / mLineHeight : -((-hi + mLineHeight - 1) / mLineHeight);
    rlo = std::max(rlo, 0L);
    rhi = std::min(rhi, static_cast<long>(mRowCount) - 1);
    if (rlo > rhi) {
        return false;
    }
    first = static_cast<int>(rlo);
    last = static_cast<int>(rhi);
    return true;
}

size_t GuiTextLayout::nearestX(size_t first, size_t end, int targetX, int ox) const {
    // An empty range returns end; on equal distances the earlier entry wins.
    size_t best = end;
    long bestDistance = LONG_MAX;
    forEach(first, end, [&](size_t i, const Entry& e, int) {
        const long d = std::labs(static_cast<long>(ox) + e.x - targetX);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
        return true;
    });
    return best;
}

// k counts entries; values before the first give 0, and values from the code point count on, the
// sentinel's included, give the whole text length.
size_t GuiTextLayout::byteOffset(long long k, size_t textLength) const {
    if (k <= 0) {
        return 0;
    }
    if (static_cast<unsigned long long>(k) >= mCodepointCount) {
        return textLength;
    }
    const Line& line = mLines[lineOfEntry(static_cast<size_t>(k))];
    return line.firstByte + line.byteOfEntry(static_cast<size_t>(k) - line.firstEntry);
}

int GuiTextLayout::caretX(size_t i) const {
    if (mEntryCount == 0) {
        return kPad;
    }
    const bool after = i >= mEntryCount;
    const size_t at = after ? mEntryCount - 1 : i;
    const Line& line = mLines[lineOfEntry(at)];
    const size_t k = at - line.firstEntry;
    const Packed& e = line.entries[k];
    // The leading edge before the entry, the trailing edge after the last one.
    return (e.rtl != 0) != after ? line.xOf(k) + e.width : line.xOf(k);
}

int GuiTextLayout::contentRight(int ox) const {
    // Empty layouts give 0, not the origin.
    return mEntryCount == 0 ? 0 : ox + mRight;
}

// With no entries this is 0 rather than the first row's baseline.
int GuiTextLayout::lastBaseline(int oy) const {
    return mEntryCount == 0 ? 0 : rowBaseline(mRowCount - 1, oy);
}

// Counts reserved capacity, not used size, of each block's buffers and the block array; allocator
// overhead is left out.
size_t GuiTextLayout::memoryBytes() const {
    size_t bytes = mLines.capacity() * sizeof(Line);
    for (const Line& line : mLines) {
        bytes += line.entries.capacity() * sizeof(Packed) + line.shaped.capacity() * sizeof(ShapedGlyph) +
                 line.text.capacity() +
                 (line.rowStarts.capacity() + line.byteMarks.capacity() + line.wideGroups.capacity()) *
                     sizeof(uint32_t) +
                 (line.xMarks.capacity() + line.wideX.capacity()) * sizeof(int32_t);
    }
    return bytes;
}
