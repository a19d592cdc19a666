#pragma once

#include <SDL.h>

#include <string>
#include <vector>

class GuiObject;

// What a window must draw again to bring the picture of its last frame up to date: the
// rectangles of the children that are drawn every frame, of caches redrawn this frame, of
// children that moved, came or went, and of a tooltip that changed. On the GL rasteriser
// of this kind of machine every pixel touched costs, and a window whose renderer keeps its
// picture from one present to the next is brought up to date by drawing those rectangles.
//
// Whether the renderer keeps the picture is found out once per window: a row of the first
// frame as presented is compared with the same row before the second frame is drawn. A
// renderer that swaps between buffers shows another picture there and gets every frame
// drawn whole, as before.
class GuiFrameDamage {
public:
    // Where a child may draw: its rectangle and the column and row just past it, which a
    // framed control's frame reaches.
    static SDL_Rect drawnArea(const GuiObject* o);
    // The renderer's picture survived its last present, as far as is known by now.
    bool picturesKept() const { return mProbe == Probe::Kept; }
    // Called before a frame is drawn and after it was drawn and presented-to-be.
    void probeBeforeDraw(SDL_Renderer* renderer);
    void probeAfterDraw(SDL_Renderer* renderer);

    // One frame's rectangles: start, add, then take the merged list.
    // A window of another size or background colour is drawn whole.
    void begin(int windowW, int windowH, SDL_Color background);
    void add(const SDL_Rect& r);
    // Compares the children as they are now with the last frame and adds what changed.
    // drawnAlways[i] tells whether child i is drawn whatever changed; exact[i] whether its
    // drawing under a clip rectangle gives there the pixels of its whole drawing, so that a
    // rectangle reaching into it need not grow to all of it.
    void addChildren(const std::vector<GuiObject*>& children, const std::vector<bool>& drawnAlways,
                     const std::vector<bool>& exact);
    void addTooltip(bool shown, const SDL_Rect& box, const GuiObject* target, const std::string& text);
    // The merged rectangles, or false when drawing them costs about as much as the whole.
    bool take(std::vector<SDL_Rect>& out);
    // The frame was drawn whole: the record follows it without rectangles.
    void recordChildren(const std::vector<GuiObject*>& children, const std::vector<bool>& exact);

    // QUORVIN_VERIFY_DAMAGE=1: every frame drawn by rectangles is compared with the same
    // frame drawn whole, and a difference is logged; for finding a control that changes
    // without invalidate().
    static bool verifying();
    // Puts the last frame's picture (without overlay) back before the rectangles are drawn;
    // false when there is none yet.
    bool verifyStart(SDL_Renderer* renderer);
    // Takes the frame drawn by rectangles, then the frame drawn whole, and compares them.
    void verifyPartial(SDL_Renderer* renderer);
    void verifyWhole(SDL_Renderer* renderer, const std::vector<GuiObject*>& children);
    // The verification's texture, for the window to retire.
    SDL_Texture* releaseTexture() {
        SDL_Texture* t = mVerifyTexture;
        mVerifyTexture = nullptr;
        return t;
    }

private:
    enum class Probe { Unknown, RowTaken, Kept, Lost };
    struct Drawn {
        const GuiObject* object;
        SDL_Rect rect;
        bool exact;
    };

    void addChanged(const Drawn* last, const GuiObject* now);
    bool readPixels(SDL_Renderer* renderer, const SDL_Rect& area, std::vector<Uint32>& out) const;

    Probe mProbe = Probe::Unknown;
    std::vector<Uint32> mProbeRow;
    int mWindowW = 0;
    int mWindowH = 0;
    SDL_Color mBackground{};
    bool mWhole = true;
    std::vector<SDL_Rect> mRects;
    std::vector<Drawn> mLast;
    bool mTooltipShown = false;
    SDL_Rect mTooltipBox{};
    const GuiObject* mTooltipTarget = nullptr;
    std::string mTooltipText;

    // Verification: the picture of the last frame without overlay, and of this frame drawn
    // by rectangles.
    std::vector<Uint32> mVerifyLast;
    std::vector<Uint32> mVerifyPartial;
    SDL_Texture* mVerifyTexture = nullptr;
};
