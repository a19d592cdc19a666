#include "engine/GuiTextWidthTable.h"

#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <memory>

#include "engine/GuiShapedText.h"
#include "zentak/zkDebug.h"

namespace {

// The load flags SDL_ttf gives HarfBuzz with its default hinting.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

struct Range {
    char32_t first;
    char32_t last;
};

// Characters that HarfBuzz maps one to one onto their glyphs and places side by side: the
// Latin, Greek and Cyrillic letters, punctuation, currency, letterlike symbols, arrows,
// mathematical operators and geometric shapes. Left out are controls, the soft hyphen and
// other invisible characters, combining marks and right-to-left scripts.
constexpr Range PLAIN_RANGES[] = {
    {0x20, 0x7E},     {0xA0, 0xAC},     {0xAE, 0x2FF},    {0x370, 0x377},   {0x37A, 0x37F},
    {0x384, 0x3FF},   {0x400, 0x482},   {0x48A, 0x52F},   {0x2010, 0x2027}, {0x2030, 0x205E},
    {0x20A0, 0x20C0}, {0x2100, 0x214F}, {0x2190, 0x22FF}, {0x25A0, 0x25FF},
};

bool isPlain(char32_t cp) {
    return std::any_of(std::begin(PLAIN_RANGES), std::end(PLAIN_RANGES),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// Decodes the code point at text[i] and advances i; false for invalid UTF-8 (overlong
// forms, surrogates, values beyond U+10FFFF, cut sequences).
bool nextCodepoint(const std::string& text, size_t& i, char32_t& cp) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        ++i;
        return true;
    }
    int extra = 0;
    char32_t min = 0;
    if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return false;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char b = byte(i + static_cast<size_t>(k));
        if ((b & 0xC0) != 0x80) {
            return false;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return false;
    }
    i += static_cast<size_t>(extra) + 1;
    return true;
}

std::unordered_map<TTF_Font*, FT_Face>& faces() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& all = *new std::unordered_map<TTF_Font*, FT_Face>;
    return all;
}

std::unordered_map<TTF_Font*, std::unique_ptr<GuiTextWidthTable>>& tables() {
    // Never destroyed: an engine kept in a static object reaches it from the exit handlers.
    static auto& all = *new std::unordered_map<TTF_Font*, std::unique_ptr<GuiTextWidthTable>>;
    return all;
}

// The table asked for last: a list measures a million labels of one font in a row.
// Forgotten with any table.
TTF_Font* recentFont = nullptr;
GuiTextWidthTable* recentTable = nullptr;

bool hasTable(FT_Face face, FT_ULong tag) {
    FT_ULong length = 0;
    return FT_Load_Sfnt_Table(face, tag, 0, nullptr, &length) == 0 && length > 0;
}

}  // namespace

GuiTextWidthTable& GuiTextWidthTable::forFont(TTF_Font* font) {
    if (recentTable && font == recentFont) {
        return *recentTable;
    }
    auto& all = tables();
    auto it = all.find(font);
    if (it == all.end()) {
        auto face = faces().find(font);
        it = all.emplace(font, std::make_unique<GuiTextWidthTable>(
                                   font, face != faces().end() ? face->second : nullptr))
                 .first;
    }
    recentFont = font;
    recentTable = it->second.get();
    return *recentTable;
}

void GuiTextWidthTable::setFace(TTF_Font* font, FT_Face face) {
    forgetFont(font);
    if (font && face) {
        faces()[font] = face;
    }
}

void GuiTextWidthTable::forgetFont(TTF_Font* font) {
    recentFont = nullptr;
    recentTable = nullptr;
    faces().erase(font);
    tables().erase(font);
}

GuiTextWidthTable::GuiTextWidthTable(TTF_Font* font, FT_Face face) : mFont(font), mFace(face) {
    if (!mFont || !mFace || !FT_IS_SFNT(mFace)) {
        return;
    }
    // HarfBuzz would substitute or position glyphs by these tables instead of the classic
    // kerning table; their results are left to SDL_ttf.
    static const FT_ULong layoutTables[] = {TTAG_GSUB, TTAG_GPOS, TTAG_morx, TTAG_mort,
                                            FT_MAKE_TAG('k', 'e', 'r', 'x')};
    for (FT_ULong tag : layoutTables) {
        if (hasTable(mFace, tag)) {
            ZK_INFO("Text width table: the font has layout tables, SDL_ttf measures");
            return;
        }
    }
    mKerning = FT_HAS_KERNING(mFace);
    mEnabled = true;
}

bool GuiTextWidthTable::prepare() {
    for (int i = 0; i < ASCII_COUNT; ++i) {
        mAscii[i] = loadGlyph(char32_t(ASCII_FIRST + i));
    }
    for (int l = 0; l < ASCII_COUNT; ++l) {
        for (int r = 0; r < ASCII_COUNT; ++r) {
            mAsciiKerning[l][r] = mKerning ? kerningFromFace(mAscii[l].index, mAscii[r].index) : 0;
        }
    }
    return passesSelfCheck();
}

bool GuiTextWidthTable::passesSelfCheck() {
    // Pairs with strong kerning, glyphs reaching left of the pen and a trailing space.
    static const char* const samples[] = {"AVATAR", "To Ty Yo", "LT LY P. F, r. y.", "jaguar",
                                          "W",      "f ",       "Wasserwaage",       "Über"};
    for (const char* s : samples) {
        int w = 0;
        int ascii = 0;
        if (!tableWidth(s, w) || w != sdlWidth(s) || (asciiWidth(s, ascii) && ascii != w)) {
            return false;
        }
    }
    return true;
}

bool GuiTextWidthTable::usable() {
    // Only SDL_ttf's defaults: kerning on, no style, no outline, normal hinting.
    if (!mEnabled || TTF_GetFontKerning(mFont) == 0 || TTF_GetFontStyle(mFont) != TTF_STYLE_NORMAL ||
        TTF_GetFontOutline(mFont) != 0 || TTF_GetFontHinting(mFont) != TTF_HINTING_NORMAL) {
        return false;
    }
    // SDL_ttf's glyph metrics are those of the current state: the table is filled and
    // checked the first time the font is in its default state.
    if (!mPrepared) {
        mPrepared = true;
        mEnabled = prepare();
        if (!mEnabled) {
            ZK_INFO("Text width table: the face does not match the font, SDL_ttf measures");
        }
    }
    return mEnabled;
}

int GuiTextWidthTable::width(const std::string& text) {
    if (text.empty()) {
        return 0;
    }
    int w = 0;
    if (usable() && (asciiWidth(text, w) || tableWidth(text, w))) {
        return w;
    }
    return sdlWidth(text);
}

bool GuiTextWidthTable::fromTable(const std::string& text) {
    int w = 0;
    return !text.empty() && usable() && tableWidth(text, w);
}

int GuiTextWidthTable::sdlWidth(const std::string& text) const {
    int w = 0;
    int h = 0;
    if (!mFont || !GuiShapedText::size(mFont, text, w, h)) {
        return 0;
    }
    return w;
}

// tableWidth for a text of printable ASCII alone, the common case of labels, in a loop that
// touches only the arrays; false for any other text.
bool GuiTextWidthTable::asciiWidth(const std::string& text, int& w) const {
    static const int noKerning[ASCII_COUNT] = {};
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    int64_t pen = 0;
    int minX = 0;
    int maxX = 0;
    int prevAdvance = 0;
    const int* kerningRow = noKerning;
    for (; p < end; ++p) {
        // Controls wrap around to large values, as do DEL and every byte of UTF-8.
        const unsigned ascii = unsigned(*p) - ASCII_FIRST;
        if (ascii >= ASCII_COUNT || mAscii[ascii].index == 0) {
            return false;
        }
        const Glyph& g = mAscii[ascii];
        pen += prevAdvance + kerningRow[ascii];
        const int inkX = static_cast<int>(pen >> 6) + g.left;
        minX = std::min(minX, inkX);
        maxX = std::max(maxX, inkX + g.inkWidth);
        prevAdvance = g.advance;
        kerningRow = mAsciiKerning[ascii];
    }
    pen += prevAdvance;
    maxX = std::max(maxX, static_cast<int>(pen >> 6));
    w = maxX - minX;
    return true;
}

// The pen runs in 1/64 pixel; each glyph's ink starts at the pen's whole pixel plus its
// left extent. The width reaches from the leftmost ink (or 0) to the farthest of the
// rightmost ink and the pen's final whole pixel.
bool GuiTextWidthTable::tableWidth(const std::string& text, int& w) {
    const char* p = text.data();
    const char* const end = p + text.size();
    int64_t pen = 0;
    int minX = 0;
    int maxX = 0;
    FT_UInt prevIndex = 0;
    const int* asciiKerning = nullptr;  // kerning row of the previous glyph when it was ASCII
    while (p < end) {
        const Glyph* g = nullptr;
        const auto byte = static_cast<unsigned char>(*p);
        if (byte < 0x80) {
            // Plain ASCII, the common case, straight from the arrays.
            const unsigned ascii = byte - ASCII_FIRST;
            if (ascii >= ASCII_COUNT) {
                return false;
            }
            g = &mAscii[ascii];
            if (asciiKerning) {
                pen += asciiKerning[ascii];
            } else if (prevIndex != 0) {
                pen += kerning(prevIndex, g->index);
            }
            asciiKerning = mAsciiKerning[ascii];
            ++p;
        } else {
            size_t i = static_cast<size_t>(p - text.data());
            char32_t cp = 0;
            if (!nextCodepoint(text, i, cp)) {
                return false;
            }
            g = &glyph(cp);
            if (prevIndex != 0) {
                pen += kerning(prevIndex, g->index);
            }
            asciiKerning = nullptr;
            p = text.data() + i;
        }
        if (g->index == 0) {
            return false;
        }
        const int inkX = static_cast<int>(pen >> 6) + g->left;
        minX = std::min(minX, inkX);
        maxX = std::max(maxX, inkX + g->inkWidth);
        pen += g->advance;
        prevIndex = g->index;
    }
    maxX = std::max(maxX, static_cast<int>(pen >> 6));
    w = maxX - minX;
    return true;
}

const GuiTextWidthTable::Glyph& GuiTextWidthTable::glyph(char32_t cp) {
    if (cp >= ASCII_FIRST && cp < ASCII_FIRST + ASCII_COUNT) {
        return mAscii[cp - ASCII_FIRST];
    }
    auto it = mOthers.find(cp);
    if (it == mOthers.end()) {
        it = mOthers.emplace(cp, loadGlyph(cp)).first;
    }
    return it->second;
}

GuiTextWidthTable::Glyph GuiTextWidthTable::loadGlyph(char32_t cp) const {
    Glyph g;
    if (!isPlain(cp)) {
        return g;
    }
    const FT_UInt index = FT_Get_Char_Index(mFace, cp);
    FT_Fixed advance = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, sdlAdvance = 0;
    if (index == 0 || FT_Get_Advance(mFace, index, LOAD_FLAGS, &advance) != 0 ||
        TTF_GlyphMetrics32(mFont, cp, &minX, &maxX, &minY, &maxY, &sdlAdvance) != 0) {
        return g;
    }
    g.index = index;
    // HarfBuzz turns the 16.16 advance into 1/64 pixel, rounding.
    g.advance = static_cast<int>((advance + (1 << 9)) >> 10);
    g.left = minX;
    g.inkWidth = maxX - minX;
    return g;
}

int GuiTextWidthTable::kerning(FT_UInt left, FT_UInt right) {
    if (!mKerning || left == 0 || right == 0) {
        return 0;
    }
    const uint64_t key = (uint64_t(left) << 32) | right;
    auto it = mOtherKerning.find(key);
    if (it == mOtherKerning.end()) {
        it = mOtherKerning.emplace(key, kerningFromFace(left, right)).first;
    }
    return it->second;
}

int GuiTextWidthTable::kerningFromFace(FT_UInt left, FT_UInt right) const {
    FT_Vector delta{0, 0};
    if (FT_Get_Kerning(mFace, left, right, FT_KERNING_UNFITTED, &delta) != 0) {
        return 0;
    }
    return static_cast<int>(delta.x);
}
