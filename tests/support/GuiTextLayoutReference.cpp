/*
 * Places each character of a text as the text control lays it out, returning one CharMetrics per
 * character with its x, baseline y, width and code point. Text starts 5 pixels in from x and y,
 * and wrapping keeps glyphs within width − 22 pixels from there. A hard line that needs the shaper
 * goes whole to GuiTextShaper::layoutLine, and its entries are shifted into place. Other lines are
 * walked glyph by glyph using FreeType advances, bitmap offsets and kerning. Newlines, tabs and a
 * final empty line get entries of their own, and spaces and tabs mark where a word may move down.
 */
#include "support/GuiTextLayoutReference.h"

#include <algorithm>
#include <cstring>

#include "text/GuiGlyphCache.h"
#include "text/GuiHarfBuzzFonts.h"
#include "text/GuiTextShaper.h"
#include "text/GuiUtf8.h"

std::vector<GuiTextLayout::CharMetrics> GuiTextLayoutReference::run(FT_Face face, const std::string& text,
                                                                    int x, int y, int width, bool password,
                                                                    bool wordWrap) {
    std::vector<GuiTextLayout::CharMetrics> out;
    // FreeType metrics are 26.6 fixed point, and shifting by 6 drops the fraction to whole pixels.
    const int ascent = face ? static_cast<int>(face->size->metrics.ascender >> 6) : 0;
    const int lineH = face ? static_cast<int>(face->size->metrics.height >> 6) : 0;
    const int lineStartX = x + 5;
    int penX = lineStartX;
    // penY is the baseline, one ascent below the top padding.
    int penY = y + 5 + ascent;
    // Example: x 0 and width 100 give a limit of 5 + 78 = 83. A width of 22 or less still leaves 1
    // pixel.
    const int wrapLimit = lineStartX + std::max(1, width - 22);
    unsigned prevGlyph = 0;
    bool havePrev = false;
    bool prevWhitespace = false;
    size_t lineStart = 0;
    // breakIndex is the entry after the last space or tab on the current line, or -1 when there is
    // none. breakPenX is the pen position at that point.
    long breakIndex = -1;
    int breakPenX = 0;
    // The bullet is used only when the face has a glyph for it.
    const unsigned long bullet = face && FT_Get_Char_Index(face, 0x2022) != 0 ? 0x2022 : '*';
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    GuiGlyphCache* glyphs = GuiGlyphCache::forFace(face);
    GuiHarfBuzzFonts fonts;
    // A hard line with a character the face lacks or one written right to left is the
    // shaper's, as in the control.
    auto shapedLine = [&](size_t from, size_t& to) {
        // to ends at the next newline or at the end of the text.
        const void* nl = std::memchr(p + from, '\n', text.size() - from);
        to = nl ? static_cast<size_t>(static_cast<const unsigned char*>(nl) - p) : text.size();
        // Password text is never shaped, since each character is drawn as the bullet.
        for (size_t i = from; i < to && !password;) {
            unsigned long c = 0;
            const size_t n = GuiUtf8::read_utf8_char(p + i, to - i, c);
            if (GuiTextShaper::needsShaping(glyphs, c, n)) {
                return true;
            }
            // A read of 0 bytes still moves one byte on, so the scan always ends.
            i += n == 0 ? 1 : n;
        }
        return false;
    };
    size_t pos = 0;
    bool lineStartsHere = true;
    while (pos < text.size()) {
        size_t lineEnd = 0;
        if (lineStartsHere && shapedLine(pos, lineEnd)) {
            std::vector<GuiTextLayout::Placed> entries;
            std::vector<GuiTextLayout::ShapedGlyph> shaped;
            // The shaper gets the same 5 pixel start and wrap limit as the loop below, measured
            // from 0. Its entries are then shifted by x and stacked by row below the current
            // baseline.
            const auto r = GuiTextShaper::layoutLine(face, fonts, p + pos, lineEnd - pos, 0, 0, 5,
                                                     5 + std::max(1, width - 22), wordWrap, entries, shaped);
            for (const auto& e : entries) {
                out.push_back({x + e.x, penY + e.row * lineH, e.width, e.codepoint});
            }
            // Only rows after the first move the baseline. The newline ending this line is left to
            // the loop below, which records it and marks the next line's start.
            penY += (r.rows - 1) * lineH;
            penX = x + r.endX;
            pos = lineEnd;
            lineStartsHere = false;
            continue;
        }
        lineStartsHere = false;
        unsigned long c = 0;
        const size_t n = GuiUtf8::read_utf8_char(p + pos, text.size() - pos, c);
        pos += n == 0 ? 1 : n;
        if (password) {
            // A newline becomes the bullet too, so password text stays on one line.
            c = bullet;
        }
        if (c == '\n') {
            lineStartsHere = true;
            // The newline's entry sits at the pen with width 0 and code point 10. Kerning and the
            // break point start afresh on the next line.
            out.push_back({penX, penY, 0, 10});
            penX = lineStartX;
            penY += lineH;
            havePrev = false;
            prevWhitespace = true;
            lineStart = out.size();
            breakIndex = -1;
            continue;
        }
        if (c == '\t') {
            // A tab always takes 40 pixels from the pen, with no tab stops, and the word after it
            // may move to the next line.
            out.push_back({penX, penY, 40, 9});
            penX += 40;
            havePrev = false;
            prevWhitespace = true;
            breakIndex = static_cast<long>(out.size());
            breakPenX = penX;
            continue;
        }
        const bool whitespace = c == ' ';
        const unsigned glyph = face ? FT_Get_Char_Index(face, c) : 0;
        // No kerning is applied across a space, or after a newline or tab, where havePrev is
        // false.
        if (havePrev && face && FT_HAS_KERNING(face) && !prevWhitespace && !whitespace) {
            FT_Vector delta{0, 0};
            FT_Get_Kerning(face, prevGlyph, glyph, FT_KERNING_DEFAULT, &delta);
            penX += static_cast<int>(delta.x >> 6);
        }
        int bitmapWidth = 0, advance = 0, left = 0;
        if (face && FT_Load_Glyph(face, glyph, FT_LOAD_RENDER) == 0) {
            bitmapWidth = static_cast<int>(face->glyph->bitmap.width);
            advance = static_cast<int>(face->glyph->advance.x >> 6);
            left = face->glyph->bitmap_left;
        }
        // Spaces never wrap, so they may hang past the limit.
        if (wordWrap && !whitespace && penX + advance > wrapLimit) {
            if (static_cast<long>(lineStart) < breakIndex && breakIndex <= static_cast<long>(out.size())) {
                // First the word after the last break point moves down a line, shifted left by the
                // width the line had before the break.
                const int shift = breakPenX - lineStartX;
                for (size_t k = static_cast<size_t>(breakIndex); k < out.size(); ++k) {
                    out[k].y += lineH;
                    out[k].x -= shift;
                }
                penX -= shift;
                penY += lineH;
                lineStart = static_cast<size_t>(breakIndex);
                breakIndex = -1;
            }
            // If the glyph still doesn't fit, because there is no break point or the word alone is
            // too wide, it starts a new line. A line that is still empty keeps it, so every line
            // holds at least one glyph.
            if (penX + advance > wrapLimit && out.size() > lineStart) {
                penX = lineStartX;
                penY += lineH;
                lineStart = out.size();
                breakIndex = -1;
            }
        }
        // x adds the bitmap's left bearing, and the width is the larger of bitmap width and
        // advance.
        out.push_back({penX + left, penY, std::max(bitmapWidth, advance), c});
        penX += advance;
        prevGlyph = glyph;
        havePrev = true;
        prevWhitespace = whitespace;
        if (c == ' ') {
            breakIndex = static_cast<long>(out.size());
            breakPenX = penX;
        }
    }
    // A final newline gets a zero-width entry with code point 32 at the start of the empty line
    // after it.
    if (!password && !text.empty() && text.back() == '\n') {
        out.push_back({penX, penY, 0, 32});
    }
    return out;
}
