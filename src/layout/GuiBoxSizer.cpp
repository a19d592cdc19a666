#include "layout/GuiBoxSizer.h"

#include <algorithm>
#include <vector>

GuiBoxSizer::GuiBoxSizer(GuiSizerOrientation orientation, int spacing)
    : mOrientation(orientation), mSpacing(spacing) {}

void GuiBoxSizer::getMinSize(int& w, int& h) const {
    int main = 0;
    int cross = 0;
    for (size_t i = 0; i < mItems.size(); ++i) {
        main += mainMin(mItems[i]) + (i > 0 ? mSpacing : 0);
        cross = std::max(cross, crossMin(mItems[i]));
    }
    w = horizontal() ? main : cross;
    h = horizontal() ? cross : main;
}

void GuiBoxSizer::layout(int x, int y, int w, int h) {
    if (mItems.empty()) {
        return;
    }
    // Minima are taken before anything moves, so the shares below add up to what was measured.
    std::vector<int> minima;
    minima.reserve(mItems.size());
    long long fixed = static_cast<long long>(mSpacing) * static_cast<long long>(mItems.size() - 1);
    long long proportionTotal = 0;
    size_t lastProportional = mItems.size();
    for (size_t i = 0; i < mItems.size(); ++i) {
        minima.push_back(mainMin(mItems[i]));
        fixed += minima.back();
        // Only positive proportions take part, so no share can come out negative.
        if (mItems[i].proportion > 0) {
            proportionTotal += mItems[i].proportion;
            lastProportional = i;
        }
    }
    const long long extra = std::max(0LL, static_cast<long long>(horizontal() ? w : h) - fixed);
    long long given = 0;
    int position = horizontal() ? x : y;
    for (size_t i = 0; i < mItems.size(); ++i) {
        const GuiSizerItem& item = mItems[i];
        long long size = minima[i];
        if (proportionTotal > 0 && item.proportion > 0) {
            // The last proportional item takes the rounding rest, so the shares add up to extra.
            const long long share =
                i == lastProportional ? extra - given : extra * item.proportion / proportionTotal;
            given += share;
            size += share;
        }
        const bool expand = (item.flags & GUI_SIZER_EXPAND) != 0;
        const int slot = static_cast<int>(size);
        if (horizontal()) {
            item.placeInRect(position, y, slot, h, true, expand);
        } else {
            item.placeInRect(x, position, w, slot, expand, true);
        }
        position += slot + mSpacing;
    }
}
