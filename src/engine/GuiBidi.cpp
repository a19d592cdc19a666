/*
 * Wraps FriBidi and a small UTF-8 decoder for bidirectional text. decode turns bytes into code
 * points, and isRightToLeft lets callers skip the algorithm for text without right-to-left
 * content. levels gives each character its embedding level, and visualOrder reorders runs by those
 * levels. levels keeps its buffers in function statics, so calls must not overlap across threads.
 */
#include "engine/GuiBidi.h"

#include <fribidi.h>

#include <algorithm>

bool GuiBidi::isRightToLeft(char32_t cp) {
    // Everything below the Hebrew block is answered at once, the common case for Latin text.
    if (cp < 0x590) {
        return false;
    }
    return (cp >= 0x590 && cp <= 0x8FF) || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069) || (cp >= 0xFB1D && cp <= 0xFDFF) ||
           (cp >= 0xFE70 && cp <= 0xFEFF) || (cp >= 0x10800 && cp <= 0x10FFF) ||
           (cp >= 0x1E800 && cp <= 0x1EFFF);
}

std::size_t GuiBidi::decode(const unsigned char* p, std::size_t n, char32_t& cp) {
    cp = 0xFFFD;
    if (n == 0) {
        return 0;
    }
    const unsigned char lead = p[0];
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t extra = 0;
    char32_t value = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        // A continuation byte, or any byte from 0xF8 up, cannot start a sequence.
        return 1;
    }
    // A sequence cut off by the buffer's end, or broken by a byte that is not a continuation,
    // yields U+FFFD and consumes only the lead byte, so decoding resumes at the next byte.
    if (n <= extra) {
        return 1;
    }
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((p[i] & 0xC0) != 0x80) {
            return 1;
        }
        value = (value << 6) | (p[i] & 0x3F);
    }
    cp = value;
    return extra + 1;
}

void GuiBidi::levels(const std::vector<char32_t>& text, std::vector<uint8_t>& out, bool& rightToLeft) {
    const auto n = static_cast<FriBidiStrIndex>(text.size());
    out.assign(text.size(), 0);
    rightToLeft = false;
    // Empty text, or text too long for FriBidi's index type, keeps every level at 0 and the
    // paragraph left to right.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT32_MAX)) {
        return;
    }
    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    // Scratch kept between calls (one thread draws): lines come by the thousand.
    static std::vector<FriBidiCharType> types;
    static std::vector<FriBidiBracketType> brackets;
    static std::vector<FriBidiLevel> levels;
    types.resize(text.size());
    brackets.resize(text.size());
    levels.resize(text.size());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    // FRIBIDI_PAR_ON lets FriBidi pick the paragraph direction from the text and write it back
    // into base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
        return;  // out of memory: shown in logical order
    }
    rightToLeft = FRIBIDI_IS_RTL(base);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[i] = static_cast<uint8_t>(levels[i]);
    }
}

std::vector<std::size_t> GuiBidi::visualOrder(const std::vector<uint8_t>& runLevels) {
    std::vector<std::size_t> order(runLevels.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    if (runLevels.empty()) {
        return order;
    }
    // Example: levels [0, 1, 1, 2] give highest 2 and lowest odd 1. Level 2 reverses only run 3,
    // and level 1 reverses runs 1 to 3, giving the order 0, 3, 2, 1.
    const uint8_t highest = *std::max_element(runLevels.begin(), runLevels.end());
    uint8_t lowestOdd = 255;
    for (uint8_t l : runLevels) {
        if (l % 2 == 1) {
            lowestOdd = std::min(lowestOdd, l);
        }
    }
    // From the highest level down to the lowest odd one, every stretch at that level or
    // above is reversed.
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < order.size()) {
            if (runLevels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && runLevels[order[j]] >= level) {
                ++j;
            }
            std::reverse(order.begin() + static_cast<long>(i), order.begin() + static_cast<long>(j));
            i = j;
        }
    }
    return order;
}
