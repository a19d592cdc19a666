/*
 * Decodes base64 text into bytes one group of four characters at a time. base64Value maps each
 * character to its six bits; the decoder calls it once to reject characters outside the alphabet
 * and again to put the group's 24 bits together.
 */
#include "zentak/zkBase64.h"

namespace {

// The value of a base64 character, 0 for the padding "=", -1 outside the alphabet.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    if (c == '=') {
        return 0;
    }
    return -1;
}

}  // namespace

std::size_t zkBase64Decode(const char* text, unsigned char* out) {
    std::size_t written = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (true) {
        unsigned char group[4];
        int filled = 0;
        while (filled < 4) {
            const unsigned char c = *p;
            if (c == 0) {
                // A terminator between groups ends a text without padding. A terminator inside a
                // group turns the whole result into 0, even after bytes were written.
                return filled == 0 ? written : 0;
            }
            ++p;
            if (c == ' ' || c == '\r' || c == '\n') {
                continue;
            }
            if (base64Value(c) < 0) {
                return 0;
            }
            group[filled++] = c;
        }
        const unsigned bits = (base64Value(group[0]) << 18) | (base64Value(group[1]) << 12) |
                              (base64Value(group[2]) << 6) | base64Value(group[3]);
        // Example: "TWE=" has "=" fourth, so only the top two of the three bytes, "Ma", are kept,
        // and decoding stops after this group.
        const int bytes = group[2] == '=' ? 1 : group[3] == '=' ? 2 : 3;
        // With out null the loop still runs in full, so the returned count tells how many bytes a
        // real decode needs.
        if (out != nullptr) {
            const unsigned char decoded[3] = {static_cast<unsigned char>(bits >> 16),
                                              static_cast<unsigned char>(bits >> 8),
                                              static_cast<unsigned char>(bits)};
            for (int k = 0; k < bytes; ++k) {
                out[written + k] = decoded[k];
            }
        }
        written += bytes;
        if (bytes < 3) {
            return written;
        }
    }
}
