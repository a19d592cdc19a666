#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "zentak/zkPodArray.h"

/// The widths of a row view's labels in row order and the widest of them, kept up to date as
/// labels come and go: each change costs the same however many labels there are. Widths are
/// in pixels; a negative one counts as 0.
class GuiLabelWidths {
public:
    /// Adds a width after the last.
    void append(int width);
    /// Inserts a width before index (at the end when index is beyond it).
    void insert(size_t index, int width);
    /// Removes count widths from index on (clipped to the end).
    void erase(size_t index, size_t count = 1);
    /// Removes every width.
    void clear();
    /// Makes room for count widths without changing any.
    void reserve(size_t count) { mWidths.reserve(count); }
    /// Number of widths.
    size_t size() const { return mWidths.size(); }
    /// The width at index, which must be below size().
    int at(size_t index) const { return mWidths[index]; }
    /// The widest label, 0 without labels.
    int widest() const { return mWidest; }

private:
    // The widest is found again from a count of labels per width, not by looking at every
    // label. Counts of narrower widths live in an array indexed by width, wider ones (rare)
    // in a map.
    static constexpr int DENSE_LIMIT = 4096;

    void add(int width);
    void remove(int width);

    zkPodArray<int> mWidths;
    std::vector<uint32_t> mCounts;
    std::map<int, uint32_t> mWideCounts;
    int mWidest = 0;
};
