/*
 * Keeps label widths in row order together with a count of labels at each width. The widest width
 * can then be found again after a removal by reading the counts, without going through every
 * width. append, insert and erase pass each width through add or remove, which keep mCounts,
 * mWideCounts and mWidest in step with mWidths.
 */
#include "views/GuiLabelWidths.h"

#include <algorithm>

void GuiLabelWidths::append(int width) {
    width = std::max(0, width);
    mWidths.push_back(width);
    add(width);
}

void GuiLabelWidths::insert(size_t index, int width) {
    width = std::max(0, width);
    mWidths.insert(index, width);
    add(width);
}

void GuiLabelWidths::erase(size_t index, size_t count) {
    if (index >= mWidths.size()) {
        return;
    }
    // count is cut to the widths that are left, so erase(2, 10) on five widths removes indices 2
    // to 4.
    count = std::min(count, mWidths.size() - index);
    for (size_t i = index; i < index + count; ++i) {
        remove(mWidths[i]);
    }
    mWidths.erase(index, count);
}

void GuiLabelWidths::clear() {
    mWidths.clear();
    mCounts.clear();
    mWideCounts.clear();
    mWidest = 0;
}

void GuiLabelWidths::add(int width) {
    if (width < DENSE_LIMIT) {
        if (static_cast<size_t>(width) >= mCounts.size()) {
            mCounts.resize(static_cast<size_t>(width) + 1, 0);
        }
        ++mCounts[static_cast<size_t>(width)];
    } else {
        ++mWideCounts[width];
    }
    mWidest = std::max(mWidest, width);
}

void GuiLabelWidths::remove(int width) {
    if (width < DENSE_LIMIT) {
        --mCounts[static_cast<size_t>(width)];
    } else if (--mWideCounts[width] == 0) {
        mWideCounts.erase(width);
    }
    if (width != mWidest) {
        return;
    }
    // The widest may have gone: the next one is the largest width still counted.
    if (!mWideCounts.empty()) {
        mWidest = mWideCounts.rbegin()->first;
        return;
    }
    // Trailing zero counts are dropped so that the last slot is the widest narrow width: counts
    // {1,0,2,0,0} shrink to size 3, giving 2.
    while (!mCounts.empty() && mCounts.back() == 0) {
        mCounts.pop_back();
    }
    mWidest = mCounts.empty() ? 0 : static_cast<int>(mCounts.size()) - 1;
}
