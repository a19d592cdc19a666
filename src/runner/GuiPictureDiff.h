#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

/// Compares a picture a screenplay took with its golden picture, pixel by pixel, and draws
/// what differs. Plain data in, plain data out: the screenplay runner reads and writes the
/// PNG files.
class GuiPictureDiff {
public:
    /// Four bytes per pixel, red, green, blue, alpha, row after row without padding.
    struct Picture {
        int width = 0;            ///< Width in pixels.
        int height = 0;           ///< Height in pixels.
        std::vector<Uint8> rgba;  ///< The pixels, width * height * 4 bytes.
    };
    /// What a comparison found.
    struct Result {
        bool sameSize = true;  ///< Both pictures have the same width and height.
        /// Pixels where a colour channel differs by more than the tolerance; with sizes that
        /// differ, every pixel outside one of the two pictures counts too.
        std::size_t differing = 0;
        /// Of the larger extent of both: the taken picture pale, differing pixels in red.
        Picture diff;
    };

    /// Compares taken with golden: a pixel differs when one of its red, green and blue
    /// channels differs by more than channelTolerance. Alpha is left out: a window's picture
    /// is opaque, and what a PNG writer makes of alpha is not what the eye sees.
    static Result compare(const Picture& taken, const Picture& golden, int channelTolerance);
    /// For a golden picture whose size alone (from its header) already fails: nothing is
    /// compared, and the difference picture, of the taken picture's extent, shows it pale
    /// with what lies outside the golden picture's extent in red.
    static Result sizeDiffers(const Picture& taken, int goldenWidth, int goldenHeight);
    /// A result passes when it has the same size and at most pixelTolerance pixels differ.
    static bool passes(const Result& result, std::size_t pixelTolerance) {
        return result.sameSize && result.differing <= pixelTolerance;
    }
};
