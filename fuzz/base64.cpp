// zkBase64Decode on arbitrary text, and on the encoding of arbitrary bytes broken into lines:
// no read or write outside the buffers, counting agrees with decoding, and encoded bytes come
// back unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "zentak/zkBase64.h"

static std::string encode(const std::uint8_t* data, std::size_t size) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < size; i += 3) {
        const unsigned b0 = data[i], b1 = i + 1 < size ? data[i + 1] : 0, b2 = i + 2 < size ? data[i + 2] : 0;
        const unsigned bits = (b0 << 16) | (b1 << 8) | b2;
        out += kAlphabet[bits >> 18];
        out += kAlphabet[(bits >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(bits >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[bits & 63] : '=';
        if (i % 57 == 54) {  // a line break after every 76 characters, as mail does
            out += (b0 & 1) ? "\r\n" : " ";
        }
    }
    return out;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 65536) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t count = zkBase64Decode(text.c_str(), nullptr);
    // Exactly as large as needed, so that ASan sees a write past the count.
    std::vector<unsigned char> out(count);
    if (zkBase64Decode(text.c_str(), out.data()) != count || count > text.size() / 4 * 3) {
        __builtin_trap();
    }

    const std::string encoded = encode(data, size);
    std::vector<unsigned char> back(size);
    if (zkBase64Decode(encoded.c_str(), back.data()) != size ||
        (size > 0 && !std::equal(back.begin(), back.end(), data))) {
        __builtin_trap();
    }
    return 0;
}
