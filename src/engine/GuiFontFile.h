#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// A font file mapped into memory: SDL_ttf loads glyphs through the font's stream, and from a
// file every glyph load is a seek and a read, so every size is opened from these bytes.
// Mapped, not read: of a collection of several megabytes (a CJK face) only the tables and
// glyphs in use are ever read from disk or held in memory, and nothing is copied.
class GuiFontFile {
public:
    GuiFontFile() = default;
    GuiFontFile(GuiFontFile&& other) noexcept;
    GuiFontFile(const GuiFontFile&) = delete;
    GuiFontFile& operator=(const GuiFontFile&) = delete;
    GuiFontFile& operator=(GuiFontFile&&) = delete;
    ~GuiFontFile();

    // The default font, read once for the whole process: the toolkit's own (fonts/Vera.ttf
    // among its data files) or, when that is nowhere to be found, the system's sans-serif
    // face that fontconfig chooses, which is said once on standard error. Empty when neither
    // can be read.
    static const GuiFontFile& defaultFont();
    // The file of the system's default sans-serif face and its index in that file, or false.
    static bool findSystemSansSerif(std::string& path, int& faceIndex);
    // Maps a whole font file, which must be a regular file holding a usable font; false
    // leaves the object empty.
    bool read(const std::string& file, int index);
    // Serves bytes that outlive the object (a font built into the library).
    void serve(std::string_view bytes, const std::string& name, int index);

    bool empty() const { return mBytes.empty(); }
    std::string_view bytes() const { return mBytes; }

    std::string path;
    int faceIndex = 0;

private:
    void unmap();

    void* mMap = nullptr;
    std::size_t mMapSize = 0;
    std::string_view mBytes;
};
