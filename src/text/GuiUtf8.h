#pragma once

#include <cstddef>
#include <string>

// The text control's own UTF-8 stepping. It never fails: every byte that does not start a
// well-formed sequence decodes to U+FFFD and counts as one code point, so indices and byte
// positions stay consistent for arbitrary bytes. Overlong forms and surrogates are taken
// as decoded (a stricter library would refuse them and shift every index after them).
class GuiUtf8 {
public:
    static constexpr unsigned long REPLACEMENT = 0xFFFD;

    // Bytes consumed (0 only when remaining is 0) and the code point at text.
    static size_t read_utf8_char(const unsigned char* text, size_t remaining, unsigned long& codepoint);
    // Length of one decoding step: the consumed bytes, or 1 when nothing was consumed.
    static size_t stepLength(const unsigned char* text, size_t remaining);
    static size_t countCodepoints(const char* text, size_t size);
    static size_t countCodepoints(const std::string& text) {
        return countCodepoints(text.data(), text.size());
    }
    // Byte position after k decoding steps, or the text length when the text ends first.
    static size_t utf8_char_index_to_byte_offset(const std::string& text, long long k);
};
