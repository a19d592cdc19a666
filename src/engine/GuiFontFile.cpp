#include "engine/GuiFontFile.h"

#include <SDL.h>
#include <fontconfig/fontconfig.h>

#include <memory>
#include <vector>

#include "engine/GuiDataFiles.h"
#include "zentak/zkDebug.h"

static const char* const DEFAULT_FONT = "fonts/Vera.ttf";

bool GuiFontFile::read(const std::string& file, int index) {
    std::size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (!data) {
        return false;
    }
    bytes.assign(static_cast<const char*>(data), size);
    SDL_free(data);
    path = file;
    faceIndex = index;
    return !bytes.empty();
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
        std::string system;
        int index = 0;
        if (findSystemSansSerif(system, index) && f.read(system, index)) {
            zkPrintLine(stderr, "Schriftart %s nicht gefunden (gesucht in: %s); nehme die Systemschrift %s",
                        DEFAULT_FONT, joined(GuiDataFiles::folders()).c_str(), system.c_str());
        }
        return f;
    }());
    return font;
}
