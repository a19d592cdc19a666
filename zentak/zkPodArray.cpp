#include "zentak/zkPodArray.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// From this size on a block is mapped on its own: it grows by remapping its pages (no copy,
// no new faults for what is there) and is worth huge pages.
constexpr size_t LARGE_BYTES = size_t(1) << 20;
constexpr size_t MAP_GRAIN = size_t(2) << 20;  // a huge page

bool isLarge(size_t bytes) {
    return bytes >= LARGE_BYTES;
}

size_t mappedSize(size_t bytes) {
    return (bytes + MAP_GRAIN - 1) / MAP_GRAIN * MAP_GRAIN;
}

void adviseHugePages([[maybe_unused]] void* block, [[maybe_unused]] size_t bytes) {
#ifdef MADV_HUGEPAGE
    // Only advice: without transparent huge pages the block stays in small pages.
    madvise(block, bytes, MADV_HUGEPAGE);
#endif
}

void* mapBlock(size_t bytes) {
    void* block =
        mmap(nullptr, mappedSize(bytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    adviseHugePages(block, mappedSize(bytes));
    return block;
}

}  // namespace

void* zkPodGrow(void* block, size_t oldBytes, size_t newBytes, size_t usedBytes) {
    if (!isLarge(newBytes)) {
        void* resized = std::realloc(block, newBytes);
        if (!resized) {
            throw std::bad_alloc();
        }
        return resized;
    }
    if (!isLarge(oldBytes)) {
        void* large = mapBlock(newBytes);
        if (usedBytes > 0) {
            std::memcpy(large, block, usedBytes);
        }
        std::free(block);
        return large;
    }
    if (mappedSize(oldBytes) == mappedSize(newBytes)) {
        return block;
    }
    void* moved = mremap(block, mappedSize(oldBytes), mappedSize(newBytes), MREMAP_MAYMOVE);
    if (moved == MAP_FAILED) {
        throw std::bad_alloc();
    }
    adviseHugePages(moved, mappedSize(newBytes));
    return moved;
}

void zkPodFree(void* block, size_t bytes) {
    if (!block) {
        return;
    }
    if (isLarge(bytes)) {
        munmap(block, mappedSize(bytes));
    } else {
        std::free(block);
    }
}
