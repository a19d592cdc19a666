#include "engine/GuiCachePlaces.h"

#include <algorithm>
#include <numeric>

namespace {

// A canvas packed anew is up to this many rows higher than its places need, so that a
// child that changes its size a little still finds room, and the canvas keeps its size.
constexpr int kCanvasRowStep = 64;
// Empty pixels between places, so that a copy scaled with filtering does not reach into a
// neighbour's drawing.
constexpr int kPlaceGap = 1;

bool sameSize(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w == b.w && a.h == b.h;
}

// The place of key among slots; empty when it has none.
template <class Slots>
SDL_Rect placeIn(const Slots& slots, const void* key) {
    auto it = std::find_if(slots.begin(), slots.end(), [key](const auto& s) { return s.key == key; });
    return it == slots.end() ? SDL_Rect{} : it->place;
}

}  // namespace

GuiCachePlaces::Skyline::Skyline(int width, int height) : mWidth(width), mHeight(height) {
    if (width > 0) {
        mSteps.push_back(Step{0, 0, width});
    }
}

bool GuiCachePlaces::Skyline::place(int w, int h, SDL_Rect& rect) {
    size_t best = mSteps.size();
    int bestY = 0;
    for (size_t i = 0; i < mSteps.size() && mSteps[i].x + w <= mWidth; ++i) {
        // Resting on the highest step it spans.
        int y = 0;
        for (size_t j = i; j < mSteps.size() && mSteps[j].x < mSteps[i].x + w; ++j) {
            y = std::max(y, mSteps[j].y);
        }
        if (y + h <= mHeight && (best == mSteps.size() || y < bestY)) {
            best = i;
            bestY = y;
        }
    }
    if (best == mSteps.size()) {
        return false;
    }
    rect = SDL_Rect{mSteps[best].x, bestY, w, h};
    // The new step replaces what it covers; a step it covers in part keeps its rest.
    const int left = rect.x;
    const int right = std::min(mWidth, rect.x + w + kPlaceGap);
    const Step top{left, bestY + h + kPlaceGap, right - left};
    std::vector<Step> steps;
    bool added = false;
    for (const Step& s : mSteps) {
        const int end = s.x + s.w;
        if (s.x < left) {
            steps.push_back(Step{s.x, s.y, std::min(end, left) - s.x});
        }
        if (!added && end > left) {
            steps.push_back(top);
            added = true;
        }
        if (end > right) {
            const int from = std::max(s.x, right);
            steps.push_back(Step{from, s.y, end - from});
        }
    }
    // Neighbours at one height are one step: fewer steps to try.
    mSteps.clear();
    for (const Step& s : steps) {
        if (!mSteps.empty() && mSteps.back().y == s.y) {
            mSteps.back().w += s.w;
        } else {
            mSteps.push_back(s);
        }
    }
    return true;
}
int GuiCachePlaces::Skyline::usedHeight() const {
    int used = 0;
    for (const Step& s : mSteps) {
        used = std::max(used, s.y);
    }
    return used;
}

SDL_Rect GuiCachePlaces::placeOf(const void* key) const {
    return placeIn(mSlots, key);
}

void GuiCachePlaces::arrange(const std::vector<Child>& children, int windowW, int windowH,
                             std::vector<bool>& moved) {
    const std::vector<Slot> before = std::move(mSlots);
    mSlots.clear();
    bool fits = mCanvasW == windowW && mCanvasH > 0;
    for (const Child& c : children) {
        SDL_Rect place = placeIn(before, c.key);
        // Unpacked, a place is the child's own; packed, any place of its size will do.
        const bool kept = mPacked ? !SDL_RectEmpty(&place) && sameSize(place, c.rect)
                                  : SDL_RectEquals(&place, &c.rect) == SDL_TRUE;
        if (!kept && fits) {
            if (mPacked) {
                fits = mSkyline.place(c.rect.w, c.rect.h, place);
            } else {
                place = c.rect;
                fits = mCanvasH == windowH;
            }
        }
        mSlots.push_back(Slot{c.key, place});
    }
    if (!fits) {
        packAnew(children, windowW, windowH);
    }
    if (children.empty()) {
        mCanvasW = mCanvasH = 0;
        mPacked = false;
    }
    moved.resize(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        const SDL_Rect old = placeIn(before, children[i].key);
        moved[i] = !SDL_RectEquals(&mSlots[i].place, &old);
    }
}

// Packed in a few orders, keeping the one that needs the fewest rows: highest first (of
// equals the widest), so that the lower ones fill the room beside the higher; the same with
// the children as wide as the window first (placed later, such a child rests above the
// highest of all); widest first. Then once more on a canvas as high as the best needs, so
// that later children are placed within it.
void GuiCachePlaces::packAnew(const std::vector<Child>& children, int windowW, int windowH) {
    auto byHeight = [&children](size_t a, size_t b) {
        const SDL_Rect& ra = children[a].rect;
        const SDL_Rect& rb = children[b].rect;
        return ra.h != rb.h ? ra.h > rb.h : ra.w > rb.w;
    };
    auto fullWidthFirst = [&](size_t a, size_t b) {
        const bool fa = children[a].rect.w >= windowW;
        const bool fb = children[b].rect.w >= windowW;
        return fa != fb ? fa : byHeight(a, b);
    };
    auto byWidth = [&children](size_t a, size_t b) {
        const SDL_Rect& ra = children[a].rect;
        const SDL_Rect& rb = children[b].rect;
        return ra.w != rb.w ? ra.w > rb.w : ra.h > rb.h;
    };
    auto pack = [&](const std::vector<size_t>& order, Skyline& skyline) {
        for (size_t i : order) {
            if (!skyline.place(children[i].rect.w, children[i].rect.h, mSlots[i].place)) {
                return false;
            }
        }
        return true;
    };
    std::vector<size_t> best;
    int bestHeight = -1;  // none fits yet
    auto tryOrder = [&](auto less) {
        std::vector<size_t> order(children.size());
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), less);
        Skyline trial(windowW, windowH);
        if (pack(order, trial) && (bestHeight < 0 || trial.usedHeight() < bestHeight)) {
            best = std::move(order);
            bestHeight = trial.usedHeight();
        }
    };
    tryOrder(byHeight);
    tryOrder(fullWidthFirst);
    tryOrder(byWidth);
    if (bestHeight >= 0) {
        mPacked = true;
        mCanvasW = windowW;
        mCanvasH = std::min(windowH, (bestHeight + kCanvasRowStep - 1) / kCanvasRowStep * kCanvasRowStep);
        mSkyline = Skyline(mCanvasW, mCanvasH);
        pack(best, mSkyline);
        return;
    }
    mPacked = false;
    mCanvasW = windowW;
    mCanvasH = windowH;
    for (size_t i = 0; i < children.size(); ++i) {
        mSlots[i].place = children[i].rect;
    }
}
