#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

// The widths of a row view's labels in row order and the widest of them, kept up to date as
// labels come and go: each change costs the same however many labels there are (the widest
// is found again from a count of labels per width, not by looking at every label).
class GuiLabelWidths {
public:
    void append(int width);
    void insert(size_t index, int width);
    // Removes count widths from index on (clipped to the end).
    void erase(size_t index, size_t count = 1);
    void clear();
    void reserve(size_t count) { mWidths.reserve(count); }
    size_t size() const { return mWidths.size(); }
    int at(size_t index) const { return mWidths[index]; }
    // The widest label, 0 without labels.
    int widest() const { return mWidest; }

private:
    // Counts of narrower widths live in an array indexed by width, wider ones (rare) in a map.
    static constexpr int DENSE_LIMIT = 4096;

    void add(int width);
    void remove(int width);

    std::vector<int> mWidths;
    std::vector<uint32_t> mCounts;
    std::map<int, uint32_t> mWideCounts;
    int mWidest = 0;
};
