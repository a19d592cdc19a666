#pragma once

#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <unordered_map>

// Exact widths of single-line texts, the same that TTF_SizeUTF8 answers, computed from a
// table of each glyph's advance and ink extent and of the font's kerning pairs: a few table
// lookups per character instead of a shaping run, so a million labels take milliseconds.
//
// SDL_ttf shapes with HarfBuzz; for a font whose only layout data is the classic kerning
// table, a text of plain characters comes out as the sum of the hinted advances plus the
// kerning of each pair, both in 1/64 pixel, and its width spans from the leftmost ink to
// the farthest of the last ink and the pen. Texts the table cannot answer that way go to
// SDL_ttf itself: characters outside the plain ranges (combining marks, controls,
// invisible and right-to-left characters), missing glyphs, invalid UTF-8, a bold, italic or
// outlined style, kerning switched off or a hinting other than the default, and fonts with
// substitution or positioning tables.
class GuiTextWidthTable {
public:
    // The table of a font; built on first use, forgotten with forgetFont. Without a face
    // registered for the font every text is measured by SDL_ttf.
    static GuiTextWidthTable& forFont(TTF_Font* font);
    // The FreeType face must hold the same font file at the same pixel size as font: it
    // supplies advances and kerning in 1/64 pixel, which SDL_ttf does not tell.
    static void setFace(TTF_Font* font, FT_Face face);
    // Must be called before the font is closed (GuiTextPainter::forgetFont does).
    static void forgetFont(TTF_Font* font);

    // Width in pixels of text as TTF_SizeUTF8 measures it; 0 for an empty text or when
    // SDL_ttf fails.
    int width(const std::string& text);
    // Whether width(text) comes from the table rather than from SDL_ttf (for tests).
    bool fromTable(const std::string& text);

    GuiTextWidthTable(TTF_Font* font, FT_Face face);
    GuiTextWidthTable(const GuiTextWidthTable&) = delete;
    GuiTextWidthTable& operator=(const GuiTextWidthTable&) = delete;

private:
    struct Glyph {
        FT_UInt index = 0;  // 0: not in the table, texts with it are measured by SDL_ttf
        int advance = 0;    // 1/64 pixel
        int left = 0;       // ink extent relative to the pen, whole pixels
        int inkWidth = 0;
    };
    // The plain ASCII characters live in arrays filled on first use; others are looked up
    // one by one.
    static constexpr int ASCII_FIRST = 0x20;
    static constexpr int ASCII_COUNT = 0x7F - ASCII_FIRST;

    bool usable();
    bool asciiWidth(const std::string& text, int& w) const;
    bool tableWidth(const std::string& text, int& w);
    const Glyph& glyph(char32_t cp);
    Glyph loadGlyph(char32_t cp) const;
    int kerning(FT_UInt left, FT_UInt right);
    int kerningFromFace(FT_UInt left, FT_UInt right) const;
    int sdlWidth(const std::string& text) const;
    bool prepare();
    bool passesSelfCheck();

    TTF_Font* mFont;
    FT_Face mFace;
    bool mEnabled = false;
    bool mPrepared = false;  // the ASCII arrays are filled and checked against SDL_ttf
    bool mKerning = false;
    Glyph mAscii[ASCII_COUNT];
    int mAsciiKerning[ASCII_COUNT][ASCII_COUNT] = {};  // 1/64 pixel
    std::unordered_map<char32_t, Glyph> mOthers;
    std::unordered_map<uint64_t, int> mOtherKerning;
};
