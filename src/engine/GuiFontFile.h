#pragma once

#include <string>

// A font file read into memory: SDL_ttf loads glyphs through the font's stream, and from a
// file every glyph load is a seek and a read, so every size is opened from these bytes.
class GuiFontFile {
public:
    // The default font, read once for the whole process: the toolkit's own (fonts/Vera.ttf
    // among its data files) or, when that is nowhere to be found, the system's sans-serif
    // face that fontconfig chooses, which is said once on standard error. Empty when neither
    // can be read.
    static const GuiFontFile& defaultFont();
    // The file of the system's default sans-serif face and its index in that file, or false.
    static bool findSystemSansSerif(std::string& path, int& faceIndex);
    // Reads a whole font file; false leaves the object empty.
    bool read(const std::string& file, int index);

    bool empty() const { return bytes.empty(); }

    std::string path;
    std::string bytes;
    int faceIndex = 0;
};
