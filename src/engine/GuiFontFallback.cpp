#include "engine/GuiFontFallback.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/GuiFontFile.h"
#include "zentak/zkDebug.h"

namespace {

// Code points are grouped by their high bits; for example U+4E2D lands in block 0x4E at slot 0x2D.
constexpr unsigned kBlockBits = 8;
// Both markers are negative, so any file index fileFor returns is 0 or more.
constexpr int kUnknown = -2;
constexpr int kNone = -1;

// A copy of the file's charset is kept so that later characters can be checked against it without
// another fontconfig query.
struct FallbackFile {
    std::string path;
    int index = 0;
    FcCharSet* charset = nullptr;  // what the file covers, as fontconfig knows it
    GuiFontFile font;              // the bytes, read on first use
    // Set after a failed read, so that the read is not tried again on every lookup.
    bool readFailed = false;
};

struct Block {
    // Tried before fontconfig, so a neighbouring character already covered by a found file costs
    // no query.
    std::vector<int> files;  // found for characters of this block, in the order found
    std::array<int, 1u << kBlockBits> answers;
    Block() { answers.fill(kUnknown); }
};

struct State {
    std::vector<std::unique_ptr<FallbackFile>> files;
    std::unordered_map<char32_t, std::unique_ptr<Block>> blocks;
    std::unordered_map<TTF_Font*, int> pixelSizes;
    std::unordered_map<TTF_Font*, std::map<int, TTF_Font*>> ttfFonts;
    // Faces are shared by every primary face of the same size, unlike ttfFonts, which is kept per
    // primary font.
    std::map<std::pair<int, int>, FT_Face> faces;  // (file, pixel size)
    FT_Library library = nullptr;
    std::size_t queries = 0;
    bool enabled = true;
};

State& state() {
    static State* s = new State;  // outlives every static font user; never torn down
    return *s;
}

bool fileHas(const FallbackFile& f, char32_t cp) {
    return f.charset && FcCharSetHasChar(f.charset, cp);
}

// Returns the existing index when fontconfig names the same path and face index again, so the
// bytes are read and opened only once; a new entry holds its own reference to the charset.
int addFile(const std::string& path, int index, FcCharSet* charset) {
    State& s = state();
    for (size_t i = 0; i < s.files.size(); ++i) {
        if (s.files[i]->path == path && s.files[i]->index == index) {
            return static_cast<int>(i);
        }
    }
    auto f = std::make_unique<FallbackFile>();
    f->path = path;
    f->index = index;
    f->charset = FcCharSetCopy(charset);
    s.files.push_back(std::move(f));
    return static_cast<int>(s.files.size()) - 1;
}

// The installed scalable font that fontconfig prefers for cp among those that have it.
int askFontconfig(char32_t cp) {
    State& s = state();
    ++s.queries;
    if (!FcInit()) {
        return kNone;
    }
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    // The pattern asks for sans-serif, the character and a scalable font; the substitutions fill
    // in configured defaults before the match.
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")), &FcPatternDestroy);
    FcCharSet* wanted = FcCharSetCreate();
    if (!pattern || !wanted) {
        if (wanted) {
            FcCharSetDestroy(wanted);
        }
        return kNone;
    }
    FcCharSetAddChar(wanted, cp);
    FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted);
    FcCharSetDestroy(wanted);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    // The best match need not contain the character, so the charset is checked before the file is
    // recorded.
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetCharSet(match.get(), FC_CHARSET, 0, &charset) != FcResultMatch ||
        !FcCharSetHasChar(charset, cp)) {
        return kNone;
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    return addFile(reinterpret_cast<const char*>(file), index, charset);
}

const GuiFontFile* bytesOf(int file) {
    State& s = state();
    if (file < 0 || file >= static_cast<int>(s.files.size())) {
        return nullptr;
    }
    FallbackFile& f = *s.files[static_cast<size_t>(file)];
    if (f.font.empty() && !f.readFailed && !f.font.read(f.path, f.index)) {
        f.readFailed = true;
        ZK_DEBUG(ZK_LEVEL_WARNING, "Ersatzschrift %s nicht lesbar", f.path.c_str());
    }
    return f.font.empty() ? nullptr : &f.font;
}

int pixelSizeOf(TTF_Font* font) {
    auto it = state().pixelSizes.find(font);
    if (it != state().pixelSizes.end()) {
        return it->second;
    }
    // A font opened elsewhere: its height is about 1.16 times its size for common faces.
    return std::max(1, static_cast<int>(std::lround(TTF_FontHeight(font) / 1.164)));
}

}  // namespace

int GuiFontFallback::fileFor(char32_t cp) {
    State& s = state();
    if (cp > 0x10FFFF) {
        return kNone;
    }
    std::unique_ptr<Block>& block = s.blocks[cp >> kBlockBits];
    if (!block) {
        block = std::make_unique<Block>();
    }
    // The low 8 bits pick the slot in the block.
    int& answer = block->answers[cp & ((1u << kBlockBits) - 1)];
    if (answer != kUnknown) {
        return answer;
    }
    for (int f : block->files) {
        if (fileHas(*s.files[static_cast<size_t>(f)], cp)) {
            answer = f;
            return answer;
        }
    }
    if (!s.enabled) {
        return kNone;  // not kept: the search may be switched on again
    }
    // A kNone answer is stored as well, so a character that no file covers is asked for only once
    // while the search is enabled.
    answer = askFontconfig(cp);
    if (answer >= 0) {
        block->files.push_back(answer);
    }
    return answer;
}

std::string GuiFontFallback::path(int file) {
    State& s = state();
    return file >= 0 && file < static_cast<int>(s.files.size()) ? s.files[static_cast<size_t>(file)]->path
                                                                : "";
}

TTF_Font* GuiFontFallback::ttfFont(TTF_Font* primary, int file) {
    if (!primary) {
        return nullptr;
    }
    State& s = state();
    // A failed open is stored as null, so it is not retried for this primary font.
    auto& opened = s.ttfFonts[primary];
    auto it = opened.find(file);
    if (it == opened.end()) {
        TTF_Font* font = nullptr;
        if (const GuiFontFile* bytes = bytesOf(file)) {
            SDL_RWops* rw =
                SDL_RWFromConstMem(bytes->bytes().data(), static_cast<int>(bytes->bytes().size()));
            // The 1 lets SDL_ttf close the RWops with the font; the bytes stay owned by the
            // FallbackFile, which the never-freed State keeps.
            font = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSizeOf(primary), bytes->faceIndex) : nullptr;
        }
        it = opened.emplace(file, font).first;
    }
    TTF_Font* font = it->second;
    if (font) {
        // The stand-in follows the style of the font it stands in for.
        const int style = TTF_GetFontStyle(primary);
        if (TTF_GetFontStyle(font) != style) {
            TTF_SetFontStyle(font, style);
        }
    }
    return font;
}

FT_Face GuiFontFallback::face(FT_Face primary, int file) {
    if (!primary || !primary->size) {
        return nullptr;
    }
    State& s = state();
    const int ppem = primary->size->metrics.y_ppem;
    auto key = std::make_pair(file, ppem);
    auto it = s.faces.find(key);
    if (it != s.faces.end()) {
        return it->second;
    }
    FT_Face face = nullptr;
    const GuiFontFile* bytes = bytesOf(file);
    if (bytes && (s.library || FT_Init_FreeType(&s.library) == 0)) {
        if (FT_New_Memory_Face(s.library, reinterpret_cast<const FT_Byte*>(bytes->bytes().data()),
                               static_cast<FT_Long>(bytes->bytes().size()), bytes->faceIndex, &face) == 0) {
            FT_Select_Charmap(face, FT_ENCODING_UNICODE);
            if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) {
                FT_Done_Face(face);
                face = nullptr;
            }
        } else {
            face = nullptr;
        }
    }
    // A failed face is cached as null too, so it is not retried at this size.
    s.faces.emplace(key, face);
    return face;
}

void GuiFontFallback::setPixelSize(TTF_Font* font, int pixelSize) {
    if (font) {
        state().pixelSizes[font] = pixelSize;
    }
}

void GuiFontFallback::forgetFont(TTF_Font* primary) {
    State& s = state();
    s.pixelSizes.erase(primary);
    auto it = s.ttfFonts.find(primary);
    if (it == s.ttfFonts.end()) {
        return;
    }
    for (auto& [file, font] : it->second) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    s.ttfFonts.erase(it);
}

std::size_t GuiFontFallback::queries() {
    return state().queries;
}

void GuiFontFallback::setEnabled(bool enabled) {
    state().enabled = enabled;
}
