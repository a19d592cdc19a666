/*
 * Collects, for each frame of a window, the rectangles that must be drawn again and decides
 * whether drawing only those is worth it. begin starts a frame and marks it whole when size or
 * background changed; add, addChildren and addTooltip add clipped rectangles by comparing against
 * the record of the last frame; take merges them, grows them to the non-exact children they reach
 * and gives up past half the window. The probe pair finds out once whether the renderer keeps its
 * picture, and the verify methods compare a rectangle-drawn frame with a whole one.
 */
#include "engine/GuiFrameDamage.h"

#include <cstdlib>
#include <cstring>

#include "core/GuiObject.h"
#include "engine/RetireBins.h"

SDL_Rect GuiFrameDamage::drawnArea(const GuiObject* o) {
    // The extra column and row make a child at 10,20 of size 30x40 give {10,20,31,41}.
    return SDL_Rect{o->mX, o->mY, o->mWidth + 1, o->mHeight + 1};
}

static bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

static bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// The area the renderer reads for a window of the given output size.
static SDL_Rect outputArea(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    // A failed query gives an empty rectangle, which readPixels refuses, so a probe or
    // verification then fails instead of reading.
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) {
        return SDL_Rect{0, 0, 0, 0};
    }
    return SDL_Rect{0, 0, w, h};
}

bool GuiFrameDamage::readPixels(SDL_Renderer* renderer, const SDL_Rect& area,
                                std::vector<Uint32>& out) const {
    if (area.w <= 0 || area.h <= 0) {
        return false;
    }
    // One Uint32 per ARGB8888 pixel and a pitch of w*4 bytes, so the rows lie packed without
    // padding.
    out.assign(static_cast<size_t>(area.w) * area.h, 0);
    return SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, out.data(), area.w * 4) == 0;
}

void GuiFrameDamage::probeBeforeDraw(SDL_Renderer* renderer) {
    // The probe runs once: Unknown becomes RowTaken after the first frame, then Kept or Lost
    // before the second, and both methods return early from then on.
    if (mProbe != Probe::RowTaken) {
        return;
    }
    const SDL_Rect out = outputArea(renderer);
    std::vector<Uint32> row;
    // The middle row of the output; a failed read counts as Lost, like a row that changed.
    const bool same = readPixels(renderer, SDL_Rect{0, out.h / 2, out.w, 1}, row) && row == mProbeRow;
    mProbe = same ? Probe::Kept : Probe::Lost;
    mProbeRow.clear();
    // The row is only needed for this one decision, so its memory is given back.
    mProbeRow.shrink_to_fit();
}

void GuiFrameDamage::probeAfterDraw(SDL_Renderer* renderer) {
    if (mProbe != Probe::Unknown) {
        return;
    }
    const SDL_Rect out = outputArea(renderer);
    mProbe =
        readPixels(renderer, SDL_Rect{0, out.h / 2, out.w, 1}, mProbeRow) ? Probe::RowTaken : Probe::Lost;
}

void GuiFrameDamage::begin(int windowW, int windowH, SDL_Color background) {
    mRects.clear();
    // mWhole starts true, so the first frame is always whole; 800x600 followed by 800x601 is whole
    // again.
    mWhole = windowW != mWindowW || windowH != mWindowH || !sameColor(background, mBackground);
    mWindowW = windowW;
    mWindowH = windowH;
    mBackground = background;
}

void GuiFrameDamage::add(const SDL_Rect& r) {
    SDL_Rect clipped{};
    const SDL_Rect window{0, 0, mWindowW, mWindowH};
    // A rectangle wholly outside the window, or of zero size, adds nothing.
    if (SDL_IntersectRect(&r, &window, &clipped)) {
        mRects.push_back(clipped);
    }
}

void GuiFrameDamage::addChanged(const Drawn* last, const GuiObject* now) {
    // Unchanged only when the same object stands at the same place in the drawing order with the
    // same drawn area.
    if (last && last->object == now && sameRect(last->rect, drawnArea(now))) {
        return;
    }
    // Moved, resized, new, or another child at this place in the drawing order: both the
    // place it left and the one it takes.
    if (last) {
        add(last->rect);
    }
    add(drawnArea(now));
}

void GuiFrameDamage::addChildren(const std::vector<GuiObject*>& children,
                                 const std::vector<bool>& drawnAlways, const std::vector<bool>& exact) {
    for (size_t i = 0; i < children.size(); ++i) {
        // Child i is compared with record i; a child beyond the record has none and adds only its
        // own area.
        addChanged(i < mLast.size() ? &mLast[i] : nullptr, children[i]);
        // drawnAlways is indexed for every child, so it must be at least as long as children;
        // exact may be shorter.
        if (drawnAlways[i]) {
            add(drawnArea(children[i]));
        }
    }
    // Children past the current count were in the last frame but are gone, so their old areas are
    // added.
    for (size_t i = children.size(); i < mLast.size(); ++i) {
        add(mLast[i].rect);
    }
    // The record is replaced only after the comparison, so the next frame compares against this
    // one.
    recordChildren(children, exact);
}

void GuiFrameDamage::recordChildren(const std::vector<GuiObject*>& children, const std::vector<bool>& exact) {
    mLast.clear();
    for (size_t i = 0; i < children.size(); ++i) {
        mLast.push_back(Drawn{children[i], drawnArea(children[i]), i < exact.size() && exact[i]});
    }
}

void GuiFrameDamage::addTooltip(bool shown, const SDL_Rect& box, const GuiObject* target,
                                const std::string& text) {
    // Two hidden tooltips are the same whatever the box; a shown one differs on any change of box,
    // target or text.
    const bool same =
        shown == mTooltipShown &&
        (!shown || (sameRect(box, mTooltipBox) && target == mTooltipTarget && text == mTooltipText));
    if (!same) {
        if (mTooltipShown) {
            add(mTooltipBox);
        }
        if (shown) {
            add(box);
        }
    }
    mTooltipShown = shown;
    mTooltipBox = box;
    mTooltipTarget = target;
    mTooltipText = shown ? text : std::string();
}

// Overlapping or touching rectangles become their union, so that no pixel is drawn twice
// and a row of neighbours becomes one band.
static void mergeRects(std::vector<SDL_Rect>& rects) {
    // After each union the search starts over, since the grown rectangle may now touch an earlier
    // one; {0,0,10,10} and {10,0,5,10} touch at x 10 and become {0,0,15,10}.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < rects.size() && !merged; ++i) {
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const SDL_Rect& a = rects[i];
                const SDL_Rect& b = rects[j];
                const bool touch =
                    a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
                if (touch) {
                    SDL_Rect u{};
                    SDL_UnionRect(&a, &b, &u);
                    rects[i] = u;
                    rects.erase(rects.begin() + static_cast<long>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// Every child a rectangle reaches into is drawn whole, unless it draws exactly under a clip:
// a clipped copy of a scaled picture does not always give the pixels of the unclipped one.
static bool widenToChildren(std::vector<SDL_Rect>& rects, const std::vector<SDL_Rect>& children) {
    bool widened = false;
    for (SDL_Rect& r : rects) {
        for (const SDL_Rect& c : children) {
            SDL_Rect u{};
            // The union is computed only for a rectangle that meets the child, and counts only
            // when it grew r, so take's loop ends once every rectangle holds all children it
            // reaches.
            if (SDL_HasIntersection(&r, &c) && (SDL_UnionRect(&r, &c, &u), !sameRect(u, r))) {
                r = u;
                widened = true;
            }
        }
    }
    return widened;
}

bool GuiFrameDamage::take(std::vector<SDL_Rect>& out) {
    out.clear();
    // A whole frame leaves out empty and tells the caller to draw everything.
    if (mWhole) {
        return false;
    }
    // After addChildren the record holds this frame's children; exact ones never force a rectangle
    // to grow.
    std::vector<SDL_Rect> children;
    for (const Drawn& d : mLast) {
        if (!d.exact) {
            children.push_back(d.rect);
        }
    }
    mergeRects(mRects);
    // Widening can make rectangles overlap, so they are merged again until nothing grows.
    while (widenToChildren(mRects, children)) {
        mergeRects(mRects);
    }
    long area = 0;
    for (const SDL_Rect& r : mRects) {
        area += static_cast<long>(r.w) * r.h;
    }
    // Beyond about half the window, one clear and a whole frame cost less than the pieces.
    if (2 * area > static_cast<long>(mWindowW) * mWindowH) {
        return false;
    }
    out = mRects;
    return true;
}

// ---------------------------------------------------------------------------------------
// Verification

bool GuiFrameDamage::verifying() {
    // Read once per process; only the exact value "1" turns it on.
    static const bool on = [] {
        const char* v = std::getenv("QUORVIN_VERIFY_DAMAGE");
        return v && std::strcmp(v, "1") == 0;
    }();
    return on;
}

bool GuiFrameDamage::verifyStart(SDL_Renderer* renderer) {
    const SDL_Rect out = outputArea(renderer);
    // mVerifyLast holds a picture only after verifyWhole read one of the current size, so the
    // first frame and one after a resize return false.
    if (mVerifyLast.size() != static_cast<size_t>(out.w) * out.h || out.w <= 0) {
        return false;
    }
    int tw = 0;
    int th = 0;
    // A missing texture or one of another size is handed to EnqueueTextureForDestruction and made
    // anew; no blending makes the copy replace every pixel.
    if (!mVerifyTexture || SDL_QueryTexture(mVerifyTexture, nullptr, nullptr, &tw, &th) != 0 || tw != out.w ||
        th != out.h) {
        EnqueueTextureForDestruction(renderer, mVerifyTexture);
        mVerifyTexture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, out.w, out.h);
        if (!mVerifyTexture) {
            return false;
        }
        SDL_SetTextureBlendMode(mVerifyTexture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(mVerifyTexture, nullptr, mVerifyLast.data(), out.w * 4);
    // The last frame's picture without overlay, as a renderer that keeps it would have it.
    SDL_RenderCopy(renderer, mVerifyTexture, nullptr, nullptr);
    return true;
}

void GuiFrameDamage::verifyPartial(SDL_Renderer* renderer) {
    // A cleared picture makes verifyWhole skip the comparison.
    if (!readPixels(renderer, outputArea(renderer), mVerifyPartial)) {
        mVerifyPartial.clear();
    }
}

void GuiFrameDamage::verifyWhole(SDL_Renderer* renderer, const std::vector<GuiObject*>& children) {
    const SDL_Rect out = outputArea(renderer);
    // Read even when no comparison follows, since the next frame's verifyStart puts this picture
    // back.
    if (!readPixels(renderer, out, mVerifyLast)) {
        mVerifyLast.clear();
    }
    if (mVerifyPartial.empty() || mVerifyPartial.size() != mVerifyLast.size()) {
        mVerifyPartial.clear();
        return;
    }
    size_t differing = 0;
    size_t first = 0;
    // Counts the differing pixels and keeps the first in row-major order.
    for (size_t i = 0; i < mVerifyLast.size(); ++i) {
        if (mVerifyLast[i] != mVerifyPartial[i]) {
            if (differing++ == 0) {
                first = i;
            }
        }
    }
    mVerifyPartial.clear();
    if (differing == 0) {
        return;
    }
    // With a width of 800, index 1650 is x 50, y 2.
    const int x = static_cast<int>(first % static_cast<size_t>(out.w));
    const int y = static_cast<int>(first / static_cast<size_t>(out.w));
    std::string under;
    const SDL_Point p{x, y};
    // Every child whose drawn area holds that pixel is named, with ":" and its name when it has
    // one.
    for (const GuiObject* child : children) {
        const SDL_Rect r = drawnArea(child);
        if (SDL_PointInRect(&p, &r)) {
            under += std::string(" ") + child->className() + (child->mName.empty() ? "" : ":" + child->mName);
        }
    }
    SDL_Log("[damage] %zu pixels differ from the whole frame, first at %d,%d under%s", differing, x, y,
            under.c_str());
}
