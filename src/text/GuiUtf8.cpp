/*
 * Steps through UTF-8 text one code point at a time without ever failing. read_utf8_char decodes
 * one sequence, stepLength turns it into a step of at least one byte, and both counting functions
 * walk the text with stepLength, so code point counts and byte offsets agree on where each step
 * starts.
 */
#include "text/GuiUtf8.h"

namespace {

bool isContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// Checks text[1] through text[count]; each caller has checked remaining first, so those bytes
// exist.
bool continuationsFollow(const unsigned char* text, size_t count) {
    for (size_t i = 1; i <= count; ++i) {
        if (!isContinuation(text[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

size_t GuiUtf8::read_utf8_char(const unsigned char* text, size_t remaining, unsigned long& codepoint) {
    codepoint = REPLACEMENT;
    if (remaining == 0) {
        return 0;
    }
    const unsigned char lead = text[0];
    if (lead < 0x80) {
        codepoint = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0 && remaining > 1 && continuationsFollow(text, 1)) {
        codepoint = ((lead & 0x1Ful) << 6) | (text[1] & 0x3Ful);
        return 2;
    }
    if ((lead & 0xF0) == 0xE0 && remaining > 2 && continuationsFollow(text, 2)) {
        codepoint = ((lead & 0x0Ful) << 12) | ((text[1] & 0x3Ful) << 6) | (text[2] & 0x3Ful);
        return 3;
    }
    if ((lead & 0xF8) == 0xF0 && remaining > 3 && continuationsFollow(text, 3)) {
        codepoint = ((lead & 0x07ul) << 18) | ((text[1] & 0x3Ful) << 12) | ((text[2] & 0x3Ful) << 6) |
                    (text[3] & 0x3Ful);
        return 4;
    }
    // A stray continuation byte, a lead of 0xF8 or above, or a cut-off sequence: one byte as
    // U+FFFD. For example, the bytes E2 41 step as U+FFFD and then 'A'.
    return 1;
}

size_t GuiUtf8::stepLength(const unsigned char* text, size_t remaining) {
    unsigned long cp = 0;
    const size_t n = read_utf8_char(text, remaining, cp);
    return n == 0 ? 1 : n;
}

size_t GuiUtf8::countCodepoints(const char* text, size_t size) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    size_t count = 0;
    size_t pos = 0;
    while (pos < size) {
        pos += stepLength(p + pos, size - pos);
        ++count;
    }
    return count;
}

size_t GuiUtf8::utf8_char_index_to_byte_offset(const std::string& text, long long k) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    size_t pos = 0;
    for (long long i = 0; i < k && pos < text.size(); ++i) {
        pos += stepLength(p + pos, text.size() - pos);
    }
    return pos;
}
