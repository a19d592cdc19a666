#include "zentak/zkStringPool.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Removed strings leave their bytes behind until they are as many as the living ones (and
// not just a few): then the pool is rewritten, which costs as much as the removals did.
constexpr size_t COMPACT_MIN_BYTES = 64 * 1024;

}  // namespace

zkStringPool::Entry zkStringPool::store(std::string_view text) {
    if (text.size() > UINT32_MAX) {
        throw std::length_error("zkStringPool: a string longer than 4 GiB");
    }
    const size_t offset = mBytes.size();
    mBytes.append(text.data(), text.size());
    return Entry{static_cast<uint32_t>(text.size()), static_cast<uint32_t>(offset),
                 static_cast<uint32_t>(uint64_t(offset) >> 32)};
}

void zkStringPool::push_back(std::string_view text) {
    mEntries.push_back(store(text));
}

void zkStringPool::insert(size_t index, std::string_view text) {
    mEntries.insert(index, store(text));
}

void zkStringPool::erase(size_t index, size_t count) {
    if (index >= mEntries.size()) {
        return;
    }
    count = std::min(count, mEntries.size() - index);
    for (size_t i = index; i < index + count; ++i) {
        mDeadBytes += mEntries[i].length;
    }
    mEntries.erase(index, count);
    compactIfWasteful();
}

void zkStringPool::clear() {
    mBytes.clear();
    mEntries.clear();
    mDeadBytes = 0;
}

void zkStringPool::reserve(size_t count, size_t bytes) {
    mEntries.reserve(count);
    mBytes.reserve(bytes);
}

void zkStringPool::compactIfWasteful() {
    if (mDeadBytes < COMPACT_MIN_BYTES || mDeadBytes < mBytes.size() - mDeadBytes) {
        return;
    }
    zkPodArray<char> old;
    old.swap(mBytes);
    mBytes.reserve(old.size() - mDeadBytes);
    for (Entry& e : mEntries) {
        e = store(std::string_view(old.begin() + e.offset(), e.length));
    }
    mDeadBytes = 0;
}
