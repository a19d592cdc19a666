// Comparing a taken picture with its golden picture: counts, tolerances, sizes, and the
// picture of the difference.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runner/GuiPictureDiff.h"

namespace {

using Picture = GuiPictureDiff::Picture;

// A small picture with a colour that changes across it, so no two neighbours are equal.
Picture gradient(int w, int h) {
    // rgba starts empty and grows by four bytes per pixel in row order.
    Picture p{w, h, {}};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For 8 x 5 the channels stay within a byte: red up to 7 * 20 = 140, green up to 4 *
            // 30 = 120, blue up to 111.
            p.rgba.insert(p.rgba.end(), {Uint8(x * 20), Uint8(y * 30), Uint8(100 + x + y), 255});
        }
    }
    return p;
}

// Points at the pixel's four bytes, counted row by row.
Uint8* at(Picture& p, int x, int y) {
    return p.rgba.data() + (y * p.width + x) * 4;
}

// Opaque pure red is the colour the diff picture uses for a differing pixel.
bool isMark(const Picture& p, int x, int y) {
    const Uint8* px = p.rgba.data() + (y * p.width + x) * 4;
    return px[0] == 255 && px[1] == 0 && px[2] == 0 && px[3] == 255;
}

struct DiffCase {
    const char* what;
    std::function<void(Picture&)> change;  // applied to the golden picture
    std::size_t differing;
    bool passesStrict;  // with a pixel tolerance of 0
};

// Compared with a channel tolerance of 8: green at (3, 2) goes from 60 to 68, a step of 8 that
// still matches; blue there goes from 105 to 114, one over; flipping the top bit of red in columns
// 2..5 of rows 1..3 changes 4 * 3 = 12 pixels.
const DiffCase CASES[] = {
    {"identical", [](Picture&) {}, 0, true},
    {"one pixel off by the channel tolerance", [](Picture& p) { at(p, 3, 2)[1] += 8; }, 0, true},
    {"one pixel off by more", [](Picture& p) { at(p, 3, 2)[2] += 9; }, 1, false},
    {"alpha alone does not count", [](Picture& p) { at(p, 0, 0)[3] = 0; }, 0, true},
    {"a region changed",
     [](Picture& p) {
         for (int y = 1; y < 4; ++y) {
             for (int x = 2; x < 6; ++x) {
                 at(p, x, y)[0] ^= 0x80;
             }
         }
     },
     12, false},
};

TEST(GuiPictureDiff, CountsPixelsBeyondTheChannelTolerance) {
    const Picture taken = gradient(8, 5);
    for (const DiffCase& c : CASES) {
        Picture golden = taken;
        c.change(golden);
        const GuiPictureDiff::Result result = GuiPictureDiff::compare(taken, golden, 8);
        EXPECT_TRUE(result.sameSize) << c.what;
        EXPECT_EQ(result.differing, c.differing) << c.what;
        // An allowance of 0 passes only with no differing pixel, and an allowance equal to the
        // count passes.
        EXPECT_EQ(GuiPictureDiff::passes(result, 0), c.passesStrict) << c.what;
        EXPECT_TRUE(GuiPictureDiff::passes(result, c.differing)) << c.what;
    }
}

TEST(GuiPictureDiff, TheDiffPictureMarksExactlyWhatDiffers) {
    const Picture taken = gradient(8, 5);
    Picture golden = taken;
    at(golden, 6, 4)[0] = 0;
    at(golden, 1, 0)[1] = 255;
    // Tolerance 0, with red at (6, 4) moved from 120 to 0 and green at (1, 0) from 0 to 255.
    const GuiPictureDiff::Result result = GuiPictureDiff::compare(taken, golden, 0);
    ASSERT_EQ(result.diff.width, 8);
    ASSERT_EQ(result.diff.height, 5);
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool marked = (x == 6 && y == 4) || (x == 1 && y == 0);
            EXPECT_EQ(isMark(result.diff, x, y), marked) << x << "," << y;
            if (!marked) {
                // The rest is the taken picture, pale: grey and light.
                const Uint8* px = result.diff.rgba.data() + (y * 8 + x) * 4;
                EXPECT_TRUE(px[0] == px[1] && px[1] == px[2] && px[0] >= 176) << x << "," << y;
            }
        }
    }
}

TEST(GuiPictureDiff, PicturesOfOtherSizesNeverPass) {
    const Picture taken = gradient(8, 5);
    const Picture golden = gradient(6, 7);  // the common 6 x 5 is alike
    const GuiPictureDiff::Result result = GuiPictureDiff::compare(taken, golden, 0);
    EXPECT_FALSE(result.sameSize);
    // The diff covers 8 x 7, the larger of each side; the 56 - 30 = 26 pixels outside the common 6
    // x 5 count as differing, e.g. (7, 0) only in the taken picture and (0, 6) only in the golden
    // one.
    EXPECT_EQ(result.diff.width, 8);
    EXPECT_EQ(result.diff.height, 7);
    EXPECT_EQ(result.differing, 8u * 7u - 6u * 5u);
    EXPECT_TRUE(isMark(result.diff, 7, 0));
    EXPECT_TRUE(isMark(result.diff, 0, 6));
    EXPECT_FALSE(isMark(result.diff, 5, 4));
    // A size mismatch fails whatever the allowance.
    EXPECT_FALSE(GuiPictureDiff::passes(result, 1000));
}

TEST(GuiPictureDiff, PixelDataShorterThanItsSizeCountsAsMissing) {
    const Picture taken = gradient(4, 4);
    Picture golden = taken;
    golden.rgba.resize(4 * 4 * 4 - 4);  // the last pixel is missing
    const GuiPictureDiff::Result result = GuiPictureDiff::compare(taken, golden, 0);
    // The four missing bytes make the last pixel count as one differing pixel.
    EXPECT_EQ(result.differing, 1u);
}

}  // namespace
