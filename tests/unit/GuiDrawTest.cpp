// The drawing helpers that set pixels SDL's own primitives would set, by other means: each
// is drawn beside its SDL counterpart on a software renderer and must match it pixel for pixel.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "controls/GuiRadioButton.h"
#include "engine/GuiDraw.h"

namespace {

// Each test draws the expected figure with SDL's own calls on one Canvas and the helper under test
// on a second Canvas, then counts the pixels that differ, and zero is required. Every comparison
// builds two fresh canvases, so no drawing carries over from one case to the next.
constexpr int SIZE = 48;

// A software renderer on a surface of its own, cleared to white, drawing in blended black.
class Canvas {
public:
    Canvas() {
        mSurface = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
        mRenderer = SDL_CreateSoftwareRenderer(mSurface);
        SDL_SetRenderDrawColor(mRenderer, 255, 255, 255, 255);
        SDL_RenderClear(mRenderer);
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    }
    ~Canvas() {
        SDL_DestroyRenderer(mRenderer);
        SDL_FreeSurface(mSurface);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* renderer() const { return mRenderer; }
    // Presenting first makes the renderer's drawing reach the surface. Rows are copied one at a
    // time because the surface pitch may be wider than SIZE * 4 bytes, and each ARGB8888 pixel
    // takes 4 bytes.
    std::vector<Uint32> pixels() const {
        SDL_RenderPresent(mRenderer);
        std::vector<Uint32> out(SIZE * SIZE);
        for (int y = 0; y < SIZE; ++y) {
            std::memcpy(&out[static_cast<size_t>(y) * SIZE],
                        static_cast<Uint8*>(mSurface->pixels) + y * mSurface->pitch, SIZE * 4);
        }
        return out;
    }

private:
    SDL_Surface* mSurface = nullptr;
    SDL_Renderer* mRenderer = nullptr;
};

// Returns how many of the SIZE * SIZE pixels differ between the two drawings.
int differences(const std::function<void(SDL_Renderer*)>& sdl,
                const std::function<void(SDL_Renderer*)>& ours) {
    Canvas a;
    Canvas b;
    sdl(a.renderer());
    ours(b.renderer());
    const auto pa = a.pixels();
    const auto pb = b.pixels();
    int n = 0;
    for (size_t i = 0; i < pa.size(); ++i) {
        n += pa[i] != pb[i];
    }
    return n;
}

TEST(GuiDrawTest, LinesSetThePixelsOfSdlsLines) {
    // Each SDL_Rect holds a line's two endpoints: x,y is the start and w,h is the end. The cases
    // cover both directions of the same line, shallow, steep and diagonal slopes, vertical and
    // horizontal lines, and a single point. They also include lines that run partly or wholly off
    // the 48×48 canvas, so clipping must match too.
    const SDL_Rect lines[] = {
        {3, 4, 40, 9},  {40, 9, 3, 4},    {5, 5, 9, 40},    {9, 40, 5, 5},    {2, 30, 30, 2},
        {30, 2, 2, 30}, {10, 10, 20, 20}, {20, 10, 10, 20}, {4, 7, 4, 30},    {4, 7, 30, 7},
        {6, 6, 6, 6},   {-10, 5, 30, 25}, {20, -8, 60, 70}, {-5, -5, -1, -9}, {47, 0, 0, 47},
    };
    for (const SDL_Rect& l : lines) {
        EXPECT_EQ(differences([&](SDL_Renderer* r) { SDL_RenderDrawLine(r, l.x, l.y, l.w, l.h); },
                              [&](SDL_Renderer* r) { GuiDrawLine(r, l.x, l.y, l.w, l.h); }),
                  0)
            << "(" << l.x << "," << l.y << ") to (" << l.w << "," << l.h << ")";
    }
}

// The radio button's disc is the points within its radius, drawn in rows.
TEST(GuiDrawTest, ADiscIsThePointsWithinItsRadius) {
    // Radius 0 draws only the centre pixel, since 0 <= 0.
    for (int radius : {0, 1, 4, 7, 8, 15}) {
        auto points = [radius](SDL_Renderer* r) {
            for (int dy = -radius; dy <= radius; ++dy) {
                for (int dx = -radius; dx <= radius; ++dx) {
                    if (dx * dx + dy * dy <= radius * radius) {
                        SDL_RenderDrawPoint(r, 20 + dx, 21 + dy);
                    }
                }
            }
        };
        EXPECT_EQ(
            differences(points, [radius](SDL_Renderer* r) { GuiRadioButton::fillDisc(r, 20, 21, radius); }),
            0)
            << "radius " << radius;
    }
}

TEST(GuiDrawTest, TheFocusMarkSetsEveryOtherPixelOfTheFrame) {
    // The 7×1 and 1×9 frames make top and bottom, or left and right, the same row or column. Those
    // pixels are drawn twice, and opaque black blended over black leaves them unchanged.
    for (const SDL_Rect frame : {SDL_Rect{3, 4, 30, 20}, SDL_Rect{5, 5, 7, 1}, SDL_Rect{2, 2, 1, 9}}) {
        auto dots = [frame](SDL_Renderer* r) {
            const int right = frame.x + frame.w - 1;
            const int bottom = frame.y + frame.h - 1;
            // Dots start at the frame's corner. For the 30-wide frame, right is 32 and x takes the
            // values 3, 5, …, 31, so column 32 gets dots only from the vertical loop.
            for (int x = frame.x; x <= right; x += 2) {
                SDL_RenderDrawPoint(r, x, frame.y);
                SDL_RenderDrawPoint(r, x, bottom);
            }
            for (int y = frame.y; y <= bottom; y += 2) {
                SDL_RenderDrawPoint(r, frame.x, y);
                SDL_RenderDrawPoint(r, right, y);
            }
        };
        EXPECT_EQ(differences(dots, [frame](SDL_Renderer* r) { GuiDrawFocusMark(r, frame); }), 0)
            << frame.x << "," << frame.y << " " << frame.w << "x" << frame.h;
    }
}

}  // namespace
