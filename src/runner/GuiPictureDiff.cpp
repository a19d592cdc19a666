/*
 * Compares two RGBA pictures pixel by pixel and builds a difference picture in which matching
 * pixels are a pale grey of the taken picture and all others are solid red. compare walks the
 * larger extent of both pictures. sizeDiffers walks only the taken picture and checks each pixel
 * against the golden picture's width and height. Both count the red pixels in differing.
 */
#include "runner/GuiPictureDiff.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr Uint8 MARK[4] = {255, 0, 0, 255};

const Uint8* pixelAt(const GuiPictureDiff::Picture& picture, int x, int y) {
    // The offset is computed before the bounds test. A buffer shorter than width * height * 4 also
    // gives null, so its missing pixels count as differing: width 10 at (3, 2) needs bytes 92 to
    // 95.
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    if (x >= picture.width || y >= picture.height || at + 4 > picture.rgba.size()) {
        return nullptr;
    }
    return picture.rgba.data() + at;
}

bool alike(const Uint8* a, const Uint8* b, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        // The channels are promoted to int, so the difference cannot wrap. Alpha, channel 3, is
        // never looked at.
        if (std::abs(a[c] - b[c]) > tolerance) {
            return false;
        }
    }
    return true;
}

// The taken pixel as a light grey, so the red marks stand out and the picture is still known.
void pale(const Uint8* p, Uint8* out) {
    // Grey weights red, green and blue 3:6:1. It is then mapped into 176..255, so black becomes
    // 176 and white becomes 255.
    const int grey = (p[0] * 3 + p[1] * 6 + p[2]) / 10;
    const auto v = static_cast<Uint8>(176 + grey * 79 / 255);
    out[0] = out[1] = out[2] = v;
    out[3] = 255;
}

}  // namespace

GuiPictureDiff::Result GuiPictureDiff::compare(const Picture& taken, const Picture& golden,
                                               int channelTolerance) {
    Result result;
    result.sameSize = taken.width == golden.width && taken.height == golden.height;
    Picture& diff = result.diff;
    // Pixels that exist in only one picture get a null from pixelAt and are marked red.
    diff.width = std::max(taken.width, golden.width);
    diff.height = std::max(taken.height, golden.height);
    // Each of the width * height pixels is overwritten in the loop, so the zero fill is never
    // seen.
    diff.rgba.assign(static_cast<std::size_t>(diff.width) * diff.height * 4, 0);
    Uint8* out = diff.rgba.data();
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x, out += 4) {
            const Uint8* a = pixelAt(taken, x, y);
            const Uint8* b = pixelAt(golden, x, y);
            if (a && b && alike(a, b, channelTolerance)) {
                pale(a, out);
            } else {
                std::copy(MARK, MARK + 4, out);
                ++result.differing;
            }
        }
    }
    return result;
}

GuiPictureDiff::Result GuiPictureDiff::sizeDiffers(const Picture& taken, int goldenWidth, int goldenHeight) {
    Result result;
    result.sameSize = false;
    Picture& diff = result.diff;
    diff.width = taken.width;
    diff.height = taken.height;
    diff.rgba.assign(static_cast<std::size_t>(diff.width) * diff.height * 4, 0);
    Uint8* out = diff.rgba.data();
    for (int y = 0; y < diff.height; ++y) {
        for (int x = 0; x < diff.width; ++x, out += 4) {
            const Uint8* a = pixelAt(taken, x, y);
            // Pixels past the golden picture's width or height count as differing even though
            // nothing is compared.
            if (a && x < goldenWidth && y < goldenHeight) {
                pale(a, out);
            } else {
                std::copy(MARK, MARK + 4, out);
                ++result.differing;
            }
        }
    }
    return result;
}
