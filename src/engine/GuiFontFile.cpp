#include "engine/GuiFontFile.h"

#include <fcntl.h>
#include <fontconfig/fontconfig.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/GuiDataFiles.h"
#include "engine/GuiEmbeddedFont.h"
#include "zentak/zkDebug.h"

static const char* const DEFAULT_FONT = "fonts/Vera.ttf";
// What a message names as the file of the built-in font.
static const char* const EMBEDDED_FONT_NAME = "(eingebaut) fonts/Vera.ttf";

namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The table directory of a TrueType or OpenType face (in a collection: the face at index)
// lies within the file, and so does every table it lists: a font cut short lists tables that
// are not there, and FreeType opens it all the same but fails at the glyphs.
bool tablesWithinFile(std::string_view bytes, int index) {
    const std::size_t size = bytes.size();
    std::size_t offset = 0;
    if (size >= 12 && bytes.compare(0, 4, "ttcf") == 0) {
        // The upper bits of a face index name an instance of a variable font.
        const std::uint32_t face = static_cast<std::uint32_t>(index) & 0xFFFF;
        const std::uint32_t faces = bigEndian(bytes, 8, 4);
        const std::size_t at = 12 + 4 * static_cast<std::size_t>(face);
        if (index < 0 || face >= faces || at + 4 > size) {
            return false;
        }
        offset = bigEndian(bytes, at, 4);
    }
    if (offset + 12 > size) {
        return false;
    }
    // Only the plain sfnt forms have this directory (a WOFF file is unpacked by FreeType).
    const std::uint32_t version = bigEndian(bytes, offset, 4);
    if (version != 0x00010000 && version != 0x4F54544F /* OTTO */ && version != 0x74727565 /* true */) {
        return true;
    }
    const std::uint32_t tables = bigEndian(bytes, offset + 4, 2);
    if (offset + 12 + 16 * static_cast<std::size_t>(tables) > size) {
        return false;
    }
    for (std::uint32_t t = 0; t < tables; ++t) {
        const std::size_t record = offset + 12 + 16 * static_cast<std::size_t>(t);
        const std::uint64_t start = bigEndian(bytes, record + 8, 4);
        const std::uint64_t length = bigEndian(bytes, record + 12, 4);
        if (start + length > size) {
            return false;
        }
    }
    return true;
}

// Whether the bytes are a font that can draw: FreeType opens the face and renders a glyph,
// and a TrueType or OpenType file holds all of its tables.
bool isUsableFont(std::string_view bytes, int index) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        return false;
    }
    FT_Face face = nullptr;
    bool usable = FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                                     static_cast<FT_Long>(bytes.size()), index, &face) == 0;
    if (usable) {
        const bool sfnt = FT_IS_SFNT(face);
        usable = FT_IS_SCALABLE(face) && face->num_glyphs > 0 && FT_Set_Pixel_Sizes(face, 0, 14) == 0 &&
                 FT_Load_Char(face, 'A', FT_LOAD_RENDER) == 0 && (!sfnt || tablesWithinFile(bytes, index));
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return usable;
}

}  // namespace

GuiFontFile::GuiFontFile(GuiFontFile&& other) noexcept
    : path(std::move(other.path)),
      faceIndex(other.faceIndex),
      mMap(other.mMap),
      mMapSize(other.mMapSize),
      mBytes(other.mBytes) {
    other.mMap = nullptr;
    other.mMapSize = 0;
    other.mBytes = {};
}

GuiFontFile::~GuiFontFile() {
    unmap();
}

void GuiFontFile::unmap() {
    if (mMap) {
        munmap(mMap, mMapSize);
    }
    mMap = nullptr;
    mMapSize = 0;
    mBytes = {};
}

bool GuiFontFile::read(const std::string& file, int index) {
    unmap();
    // Only a regular file: a pipe or a device would block or never end, so not even opening
    // waits for one.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    void* map = MAP_FAILED;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        map = mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    }
    close(fd);
    if (map == MAP_FAILED) {
        return false;
    }
    mMap = map;
    mMapSize = static_cast<std::size_t>(st.st_size);
    mBytes = std::string_view(static_cast<const char*>(map), mMapSize);
    if (!isUsableFont(mBytes, index)) {
        unmap();
        return false;
    }
    path = file;
    faceIndex = index;
    return true;
}

void GuiFontFile::serve(std::string_view bytes, const std::string& name, int index) {
    unmap();
    mBytes = bytes;
    path = name;
    faceIndex = index;
}

bool GuiFontFile::findSystemSansSerif(std::string& path, int& faceIndex) {
    if (!FcInit()) {
        return false;
    }
    using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
    Pattern pattern(FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif")), &FcPatternDestroy);
    if (!pattern) {
        return false;
    }
    // SDL_ttf scales outlines; a bitmap face would not fit every size the toolkit asks for.
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
    FcChar8* file = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) {
        return false;
    }
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) != FcResultMatch) {
        index = 0;
    }
    path = reinterpret_cast<const char*>(file);
    faceIndex = index;
    return true;
}

static std::string joined(const std::vector<std::string>& folders) {
    std::string text;
    for (const std::string& folder : folders) {
        text += (text.empty() ? "" : ", ") + folder;
    }
    return text;
}

const GuiFontFile& GuiFontFile::defaultFont() {
    // Never destroyed: fonts opened from these bytes may be closed by an engine that the exit
    // handlers destroy after every function-local static.
    static const GuiFontFile& font = *new GuiFontFile([] {
        GuiFontFile f;
        const std::string own = GuiDataFiles::find(DEFAULT_FONT);
        if (!own.empty() && f.read(own, 0)) {
            return f;
        }
        // The same font built into the library, wherever the toolkit was installed or moved
        // to; a data folder that QUORVIN_DATA_DIR names is the only one asked for.
        const char* dataDir = std::getenv("QUORVIN_DATA_DIR");
        if (own.empty() && !(dataDir && *dataDir)) {
            f.serve(std::string_view(reinterpret_cast<const char*>(gGuiEmbeddedFont), gGuiEmbeddedFont_size),
                    EMBEDDED_FONT_NAME, 0);
            return f;
        }
        // A file that is there but is no font (or only part of one) is served like a missing
        // one.
        std::string system;
        int index = 0;
        if (findSystemSansSerif(system, index) && f.read(system, index)) {
            if (own.empty()) {
                zkPrintLine(stderr,
                            "Schriftart %s nicht gefunden (gesucht in: %s); nehme die Systemschrift %s",
                            DEFAULT_FONT, joined(GuiDataFiles::folders()).c_str(), system.c_str());
            } else {
                zkPrintLine(stderr, "Schriftart %s ist keine lesbare Schrift; nehme die Systemschrift %s",
                            own.c_str(), system.c_str());
            }
        }
        return f;
    }());
    return font;
}
