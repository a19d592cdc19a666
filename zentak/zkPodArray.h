#pragma once
// A growable array of plain values (trivially copyable) for the toolkit's big tables, such
// as the rows of a list with a million items. What makes it differ from std::vector is how
// it takes memory: a large array lives in pages of its own, which grow by remapping rather
// than by copying, and the kernel is asked to back it with huge pages, so that filling one
// costs a handful of page faults instead of one per 4 KB.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

// The memory behind a zkPodArray, which only grows: block (null for none) of oldBytes made
// into one of newBytes, more than oldBytes. Capacities decide where a block lives (small ones
// on the heap, large ones mapped), so a block must be given back with the capacity it was
// made with. usedBytes are kept when the block moves. Throws std::bad_alloc when the memory
// is not there.
void* zkPodGrow(void* block, size_t oldBytes, size_t newBytes, size_t usedBytes);
// Gives back a block of zkPodGrow made with a capacity of bytes; nothing for null.
void zkPodFree(void* block, size_t bytes);

/// A growable array of trivially copyable values whose large blocks are mapped on their own:
/// they grow without copying and may be backed by huge pages. Values are copied as bytes.
template <class T>
class zkPodArray {
    static_assert(std::is_trivially_copyable_v<T>, "zkPodArray copies its values as bytes");

public:
    /// An empty array without memory.
    zkPodArray() = default;
    zkPodArray(const zkPodArray&) = delete;
    zkPodArray& operator=(const zkPodArray&) = delete;
    /// Takes the other's values and memory; the other is left empty.
    zkPodArray(zkPodArray&& other) noexcept { swap(other); }
    /// Takes the other's values and memory; the other is left empty.
    zkPodArray& operator=(zkPodArray&& other) noexcept {
        zkPodArray(std::move(other)).swap(*this);
        return *this;
    }
    ~zkPodArray() { zkPodFree(mData, mCapacity * sizeof(T)); }

    /// Number of values.
    size_t size() const { return mSize; }
    /// Whether there are no values.
    bool empty() const { return mSize == 0; }
    /// The value at index, which must be below size().
    T& operator[](size_t index) { return mData[index]; }
    /// The value at index, which must be below size().
    const T& operator[](size_t index) const { return mData[index]; }
    /// The first value; valid until the array grows.
    T* begin() { return mData; }
    /// Past the last value.
    T* end() { return mData + mSize; }
    /// The first value; valid until the array grows.
    const T* begin() const { return mData; }
    /// Past the last value.
    const T* end() const { return mData + mSize; }

    /// Adds a value after the last; it may be one of the array's own.
    void push_back(const T& value) {
        const T copy = value;
        if (mSize == mCapacity) {
            grow(mSize + 1);
        }
        mData[mSize++] = copy;
    }
    /// Adds count values after the last; they may be the array's own.
    void append(const T* values, size_t count) {
        if (mSize + count > mCapacity) {
            const bool own = values >= mData && values < mData + mSize;
            const size_t at = own ? static_cast<size_t>(values - mData) : 0;
            grow(mSize + count);
            if (own) {
                values = mData + at;
            }
        }
        if (count > 0) {
            std::memcpy(mData + mSize, values, count * sizeof(T));
        }
        mSize += count;
    }
    /// Inserts a value before index (at the end when index is beyond it).
    void insert(size_t index, const T& value) {
        if (index >= mSize) {
            push_back(value);
            return;
        }
        const T copy = value;
        if (mSize == mCapacity) {
            grow(mSize + 1);
        }
        std::memmove(mData + index + 1, mData + index, (mSize - index) * sizeof(T));
        mData[index] = copy;
        ++mSize;
    }
    /// Removes count values from index on (clipped to the end).
    void erase(size_t index, size_t count = 1) {
        if (index >= mSize) {
            return;
        }
        count = std::min(count, mSize - index);
        std::memmove(mData + index, mData + index + count, (mSize - index - count) * sizeof(T));
        mSize -= count;
    }
    /// Makes room for count values without changing any.
    void reserve(size_t count) {
        if (count > mCapacity) {
            growTo(count);
        }
    }
    /// Removes every value and gives the memory back.
    void clear() { zkPodArray().swap(*this); }
    /// Exchanges values and memory with other.
    void swap(zkPodArray& other) noexcept {
        std::swap(mData, other.mData);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
    }

private:
    void grow(size_t needed) { growTo(std::max(needed, std::max<size_t>(16, mCapacity * 2))); }
    void growTo(size_t capacity) {
        mData =
            static_cast<T*>(zkPodGrow(mData, mCapacity * sizeof(T), capacity * sizeof(T), mSize * sizeof(T)));
        mCapacity = capacity;
    }

    T* mData = nullptr;
    size_t mSize = 0;
    size_t mCapacity = 0;
};
