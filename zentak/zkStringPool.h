#pragma once
// Many short strings kept side by side: their bytes one after the other in one large block,
// and per string its place and length (12 bytes), where a std::string takes 32 bytes and a
// heap block of its own for a text longer than 15 bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "zentak/zkPodArray.h"

/// Strings in order, stored packed and read as string views; a view is valid until the pool
/// changes. Removed strings leave their bytes behind until they are as many as the living
/// ones; then the pool is rewritten.
class zkStringPool {
public:
    /// Number of strings.
    size_t size() const { return mEntries.size(); }
    /// Whether there are no strings.
    bool empty() const { return mEntries.empty(); }
    /// The string at index, which must be below size().
    std::string_view operator[](size_t index) const {
        const Entry& e = mEntries[index];
        return std::string_view(mBytes.begin() + e.offset(), e.length);
    }
    /// Adds a string after the last; it may be a view of one of the pool's own. Throws
    /// std::length_error for a string of 4 GiB or more.
    void push_back(std::string_view text);
    /// Inserts a string before index (at the end when index is beyond it); as push_back.
    void insert(size_t index, std::string_view text);
    /// Removes count strings from index on (clipped to the end).
    void erase(size_t index, size_t count = 1);
    /// Removes every string and gives the memory back.
    void clear();
    /// Makes room for count strings of bytes bytes in all.
    void reserve(size_t count, size_t bytes);
    /// Bytes still held for removed strings.
    size_t deadBytes() const { return mDeadBytes; }

private:
    // Three 32-bit words rather than a size_t and a length: four bytes less per string.
    struct Entry {
        uint32_t length;
        uint32_t offsetLow;
        uint32_t offsetHigh;
        size_t offset() const { return size_t(offsetHigh) << 32 | offsetLow; }
    };
    Entry store(std::string_view text);
    void compactIfWasteful();

    zkPodArray<char> mBytes;
    zkPodArray<Entry> mEntries;
    size_t mDeadBytes = 0;
};
