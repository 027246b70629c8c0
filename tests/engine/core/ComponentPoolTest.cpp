/*
 * Checks the pool from outside: alignment, no sharing of live blocks, closeness in memory and
 * reuse after a free. Free is given the size again, so the tests keep it beside the blocks or use
 * one fixed size. Blocks are held until the comparisons are done, since a freed block may rightly
 * be handed out again.
 */
#include "engine/core/ComponentPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <thread>
#include <vector>

namespace engine::test {
namespace {

bool AlignedTo16(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block) % 16 == 0;
}

TEST(ComponentPoolTest, BlocksOfEverySizeAreAlignedWritableAndDistinct) {
    std::vector<std::pair<void*, std::size_t>> blocks;
    std::set<void*> seen;
    for (std::size_t size : {std::size_t{1}, std::size_t{15}, std::size_t{16}, std::size_t{17},
                             std::size_t{200}, ComponentPool::kLargestPooled,
                             ComponentPool::kLargestPooled + 1, std::size_t{4096}}) {
        for (int i = 0; i < 300; ++i) { // past one chunk for the small sizes
            // All 2400 blocks stay live until the loop ends, so a repeated address is a real
            // double hand-out.
            void* block = ComponentPool::Allocate(size);
            ASSERT_TRUE(AlignedTo16(block)) << size;
            ASSERT_TRUE(seen.insert(block).second) << "handed out twice, size " << size;
            std::memset(block, 0xAB, size);
            blocks.emplace_back(block, size);
        }
    }
    for (auto [block, size] : blocks) {
        ComponentPool::Free(block, size);
    }
    ComponentPool::Free(nullptr, 64);
}

TEST(ComponentPoolTest, ComponentsMadeInARowLieSideBySideAndFreedBlocksComeBack) {
    if (ComponentPool::kBypassed) {
        GTEST_SKIP() << "the sanitizer build takes every block from the global allocator";
    }
    constexpr std::size_t kSize = 136; // a class of 144-byte blocks
    std::vector<char*> row;
    for (int i = 0; i < 8; ++i) {
        row.push_back(static_cast<char*>(ComponentPool::Allocate(kSize)));
    }
    // Eight blocks have 7 gaps between them, and one gap lost to a chunk boundary leaves 6.
    int adjacent = 0;
    for (std::size_t i = 1; i < row.size(); ++i) {
        adjacent += row[i] - row[i - 1] == 144 ? 1 : 0;
    }
    EXPECT_GE(adjacent, 6) << "a chunk boundary may fall inside the row once";
    ComponentPool::Free(row[3], kSize);
    // 140 bytes round up to the same 144-byte class as 136. The block is live again afterwards, so
    // the loop below frees each address once.
    EXPECT_EQ(ComponentPool::Allocate(kSize + 4), row[3]) << "the same size class reuses it";
    for (char* block : row) {
        ComponentPool::Free(block, kSize);
    }
}

TEST(ComponentPoolTest, ThreadsAllocatingAtOnceNeverShareABlock) {
    constexpr int kPerThread = 2000;
    std::vector<std::vector<void*>> taken(4);
    std::vector<std::thread> threads;
    for (auto& mine : taken) {
        threads.emplace_back([&mine] {
            for (int i = 0; i < kPerThread; ++i) {
                mine.push_back(ComponentPool::Allocate(48));
                // Every third block goes back while other threads allocate. Of 2000 blocks 667 are
                // freed and 1333 stay for the comparison.
                if (i % 3 == 0) {
                    ComponentPool::Free(mine.back(), 48);
                    mine.pop_back();
                }
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::set<void*> all;
    for (const auto& mine : taken) {
        for (void* block : mine) {
            EXPECT_TRUE(all.insert(block).second);
        }
    }
    for (const auto& mine : taken) {
        for (void* block : mine) {
            // Blocks taken by the four threads are freed here on the main thread.
            ComponentPool::Free(block, 48);
        }
    }
}

} // namespace
} // namespace engine::test
