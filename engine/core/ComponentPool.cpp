/*
 * Hands out component memory in size classes 16 bytes apart, cut from 64 KiB chunks. An allocation
 * reuses the block of its class freed last, then cuts from the chunk's tail, and only then takes a
 * new chunk. Freeing finds the class from the size again, so it must be given the size that was
 * allocated. One mutex guards all classes.
 */
#include "engine/core/ComponentPool.h"

#include <array>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClassCount = ComponentPool::kLargestPooled / kGranule;
constexpr std::size_t kChunkBytes = 64 * 1024;

// The link is stored inside the freed block itself; even the smallest block, 16 bytes, has room
// for it.
struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    // The unused tail of the newest chunk.
    std::byte* tail = nullptr;
    std::byte* end = nullptr;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kClassCount> classes;
    std::vector<std::unique_ptr<std::byte[]>> chunks;
};

Pool& ThePool() {
    // Never destroyed: components of persistent objects may be freed during static teardown.
    static Pool* pool = new Pool();
    return *pool;
}

// Rounds up to whole granules, counted from zero: 16 gives 0, 17 gives 1, 512 gives 31. Size 0
// would wrap around, so callers turn it away first.
std::size_t ClassIndex(std::size_t size) {
    return (size + kGranule - 1) / kGranule - 1;
}

} // namespace

void* ComponentPool::Allocate(std::size_t size) {
#if ENGINE_COMPONENT_POOL_BYPASSED
    return ::operator new(size);
#else
    if (size == 0 || size > kLargestPooled) {
        return ::operator new(size);
    }
    const std::size_t index = ClassIndex(size);
    const std::size_t blockBytes = (index + 1) * kGranule;
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& sizeClass = pool.classes[index];
    if (FreeBlock* block = sizeClass.free) {
        sizeClass.free = block->next;
        return block;
    }
    // A tail too short for one more block is abandoned: 48-byte blocks fit 1365 times into 65536
    // bytes and leave 16 unused.
    if (sizeClass.tail == nullptr ||
        sizeClass.end - sizeClass.tail < static_cast<std::ptrdiff_t>(blockBytes)) {
        // operator new[] of std::byte aligns to __STDCPP_DEFAULT_NEW_ALIGNMENT__ (16), and every
        // block is a multiple of 16 bytes, so every block keeps that alignment.
        pool.chunks.emplace_back(new std::byte[kChunkBytes]);
        sizeClass.tail = pool.chunks.back().get();
        sizeClass.end = sizeClass.tail + kChunkBytes;
    }
    void* block = sizeClass.tail;
    sizeClass.tail += blockBytes;
    return block;
#endif
}

void ComponentPool::Free(void* block, std::size_t size) noexcept {
    if (!block) {
        return;
    }
#if ENGINE_COMPONENT_POOL_BYPASSED
    ::operator delete(block);
#else
    if (size == 0 || size > kLargestPooled) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard lock(pool.mutex);
    SizeClass& sizeClass = pool.classes[ClassIndex(size)];
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = sizeClass.free;
    sizeClass.free = freed;
#endif
}

} // namespace engine
