#include "engine/core/BlockPool.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

using engine::BlockPool;

namespace {

struct Block {
    std::byte* At;
    std::size_t Size;
    std::byte Fill;
};

Block Take(std::size_t size, int n)
{
    Block b{static_cast<std::byte*>(BlockPool::Allocate(size)), size, std::byte(n * 37 + 1)};
    std::memset(b.At, int(b.Fill), size);
    return b;
}

bool Intact(const Block& b)
{
    for (std::size_t i = 0; i < b.Size; ++i)
        if (b.At[i] != b.Fill)
            return false;
    return true;
}

} // namespace

// Live blocks of every size step (and past the largest) never share a byte, are aligned
// for any type, and a freed block is the next one of its size handed out.
TEST(BlockPool, LiveBlocksNeverOverlapAndAFreedBlockIsTakenAgain)
{
    const std::size_t sizes[] = {1, 15, 16, 17, 100, 1023, 1024, 1025, 5000};
    std::vector<Block> live;
    for (int round = 0; round < 40; ++round)
        for (std::size_t size : sizes)
            live.push_back(Take(size, int(live.size())));
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << b.Size << " bytes overwritten by another block";
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.At) % alignof(std::max_align_t), 0u);
    }
    if (BlockPool::Pooled()) {
        Block& some = live[live.size() / 2];
        void* freed = some.At;
        BlockPool::Free(some.At, some.Size);
        some = Take(some.Size, 0);
        EXPECT_EQ(some.At, freed);
    }
    for (const Block& b : live)
        BlockPool::Free(b.At, b.Size);
}

// Threads taking and giving back blocks of the same sizes at once (the loader thread makes
// assets while the main thread builds a level).
TEST(BlockPool, ThreadsShareThePoolWithoutHandingOutOneBlockTwice)
{
    auto work = [](int seed, bool& ok) {
        std::vector<Block> mine;
        for (int i = 0; i < 4000; ++i) {
            mine.push_back(Take(std::size_t(16 + (i * 7 + seed) % 200), seed + i));
            if (i % 3 == 2) {
                ok = ok && Intact(mine.front());
                BlockPool::Free(mine.front().At, mine.front().Size);
                mine.erase(mine.begin());
            }
        }
        for (const Block& b : mine) {
            ok = ok && Intact(b);
            BlockPool::Free(b.At, b.Size);
        }
    };
    bool ok[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back(work, t, std::ref(ok[t]));
    for (auto& t : threads)
        t.join();
    for (bool b : ok)
        EXPECT_TRUE(b);
}

TEST(BlockPool, ContainersGrowAndShrinkThroughTheAllocator)
{
    std::vector<int, engine::BlockAllocator<int>> numbers;
    for (int i = 0; i < 1000; ++i) // past the largest block: the heap takes over
        numbers.push_back(i);
    EXPECT_EQ(numbers[999], 999);
    numbers.resize(3);
    numbers.shrink_to_fit();
    EXPECT_EQ(numbers, (std::vector<int, engine::BlockAllocator<int>>{0, 1, 2}));
}
