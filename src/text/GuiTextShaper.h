#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstddef>
#include <vector>

#include "text/GuiTextLayout.h"

class GuiGlyphCache;
class GuiHarfBuzzFonts;

// The text control's layout of one hard line that the plain path cannot take: a line with a
// character its face lacks (drawn from a fallback font found through fontconfig) or one
// written right to left. The line is shaped by HarfBuzz in runs of one embedding level, font
// and script, wrapped in logical order like a plain line, and each row is put into visual
// order by the bidirectional algorithm. Every code point still has its entry, in logical
// order: the characters of a cluster (a ligature, a letter with its marks) share the
// cluster's width; the glyphs are kept apart, as HarfBuzz placed them.
class GuiTextShaper {
public:
    // Whether the code point (decoded from length bytes) sends its hard line here.
    static bool needsShaping(GuiGlyphCache* glyphs, unsigned long cp, size_t length);
    // The face of an entry's or glyph's font number; null when it cannot be opened.
    static FT_Face faceOf(FT_Face face, unsigned font);

    struct LineResult {
        int rows = 1;  // rows the line took
        int endX = 0;  // where a newline after it stands
        bool rightToLeft = false;
    };
    // Lays out text[0, length) (no newline inside) starting at row firstRow; entries and
    // glyphs are appended. byteBase is the line's first byte within its block.
    static LineResult layoutLine(FT_Face face, GuiHarfBuzzFonts& fonts, const unsigned char* text,
                                 size_t length, uint32_t byteBase, int firstRow, int lineStartX,
                                 int wrapLimit, bool wordWrap, std::vector<GuiTextLayout::Placed>& entries,
                                 std::vector<GuiTextLayout::ShapedGlyph>& glyphs);
};
