#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The Unicode bidirectional algorithm for one paragraph (FriBidi), as the text drawing and
// the text control use it: embedding levels per character and the visual order of runs.
class GuiBidi {
public:
    // Whether the character is written right to left (Hebrew, Arabic and their neighbours) or
    // is a directional mark, embedding, override or isolate: a text without any of them is
    // shown in its logical order.
    static bool isRightToLeft(char32_t cp);
    // One code point of UTF-8 as the text control decodes it: a byte that does not start a
    // well-formed sequence is U+FFFD and one byte long. Returns the bytes used (0 for n = 0).
    static std::size_t decode(const unsigned char* p, std::size_t n, char32_t& cp);
    // Embedding levels of the characters (even: left to right); the first strong character
    // decides the paragraph's direction, which rightToLeft receives. Overrides and embeddings
    // without their end simply last to the end of the paragraph.
    static void levels(const std::vector<char32_t>& text, std::vector<uint8_t>& out, bool& rightToLeft);
    // Rule L2: the runs (given by their levels, in logical order) as shown, left to right.
    static std::vector<std::size_t> visualOrder(const std::vector<uint8_t>& runLevels);
};
