#pragma once

#include <SDL.h>

#include <vector>

// Where the cached children of a window keep their drawings on the window's cache canvas.
// Packed tightly, the canvas holds the cached children's pixels rather than a whole
// window's; when they do not fit into a window's height that way, each child keeps its
// drawing at its own place in the window. A child keeps its place while its size stays, so
// that its cache stays valid; places that no child uses any longer are reused only when all
// are packed anew, which a child that finds no room left brings about.
class GuiCachePlaces {
public:
    struct Child {
        const void* key;  // who the place is for
        SDL_Rect rect;    // where it lies in the window
    };

    // Places for children (inside a windowW x windowH window, none overlapping another),
    // each as large as its rectangle. moved[i] tells whether child i has a new place, whose
    // canvas part holds nothing of it yet.
    void arrange(const std::vector<Child>& children, int windowW, int windowH, std::vector<bool>& moved);
    // The canvas that the places need; 0 x 0 when no child has one.
    int canvasWidth() const { return mCanvasW; }
    int canvasHeight() const { return mCanvasH; }
    // Where key's drawing lies on the canvas; empty when it has no place.
    SDL_Rect placeOf(const void* key) const;

private:
    struct Slot {
        const void* key;
        SDL_Rect place;
    };
    // The lowest edge of what is placed, from left to right: each step x.. x + w at height y.
    struct Step {
        int x, y, w;
    };
    class Skyline {
    public:
        Skyline(int width, int height);
        // The lowest room for w x h (leftmost of equals), taken; false when none is left.
        bool place(int w, int h, SDL_Rect& rect);
        // Rows from the top that the places reach down to.
        int usedHeight() const;

    private:
        int mWidth;
        int mHeight;
        std::vector<Step> mSteps;
    };

    void packAnew(const std::vector<Child>& children, int windowW, int windowH);

    std::vector<Slot> mSlots;
    Skyline mSkyline{0, 0};  // room left on the canvas, when packed
    bool mPacked = false;    // places packed, not the children's own
    int mCanvasW = 0;
    int mCanvasH = 0;
};
