#include "Veltor.Game/Support/Memory/BlockPool.h"
#include "Veltor.Game/Support/Memory/PoolAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace Veltor {
namespace BlockPoolTests {

// Each test has pools of its own, so that no other test's blocks are in
// the lists it looks at.
template <int N>
struct Kind {};

#ifdef VELTOR_BLOCK_POOL_BYPASS
#define SKIP_WITHOUT_POOL() GTEST_SKIP() << "Every block comes from the global operator new in this build."
#else
#define SKIP_WITHOUT_POOL()
#endif

TEST(BlockPoolTest, AFreedBlockIsTheNextOneOfItsClass) {
    SKIP_WITHOUT_POOL();
    using Pool = BlockPool<Kind<1>>;
    struct Case {
        std::size_t First, Second;
        bool Same;
    };
    const Case cases[] = {{24, 24, true}, {17, 32, true}, {16, 17, false}, {1024, 1009, true}, {1000, 900, false}};
    for (const Case& c : cases) {
        void* first = Pool::Allocate(c.First);
        Pool::Free(first, c.First);
        void* second = Pool::Allocate(c.Second);
        EXPECT_EQ(first == second, c.Same) << c.First << " then " << c.Second;
        Pool::Free(second, c.Second);
    }
}

TEST(BlockPoolTest, ASharedObjectMadeWithThePoolAllocatorLivesInAReusedBlock) {
    struct Counted : std::enable_shared_from_this<Counted> {
        explicit Counted(int& alive) : Alive(alive) { ++Alive; }
        ~Counted() { --Alive; }
        int& Alive;
        char Payload[40] = {};
    };
    using Allocator = PoolAllocator<Counted, Kind<5>>;
    int alive = 0;
    auto first = std::allocate_shared<Counted>(Allocator(), alive);
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(first->shared_from_this(), first);
    const void* firstBlock = first.get();
    first.reset();
    EXPECT_EQ(alive, 0);
    auto second = std::allocate_shared<Counted>(Allocator(), alive);
    EXPECT_EQ(alive, 1);
#ifndef VELTOR_BLOCK_POOL_BYPASS
    EXPECT_EQ(static_cast<const void*>(second.get()), firstBlock) << "the freed block is the next one handed out";
#endif
    EXPECT_THROW((void)Allocator().allocate(static_cast<std::size_t>(-1) / sizeof(Counted) + 1),
                 std::bad_array_new_length);
}

TEST(BlockPoolTest, NewBlocksOfAClassLieSideBySideInOrder) {
    SKIP_WITHOUT_POOL();
    using Pool = BlockPool<Kind<2>>;
    // More than a batch and more than one slab of 48-byte blocks.
    constexpr std::size_t Count = 3000;
    std::vector<unsigned char*> blocks;
    for (std::size_t i = 0; i < Count; ++i) blocks.push_back(static_cast<unsigned char*>(Pool::Allocate(40)));
    std::size_t adjacent = 0;
    for (std::size_t i = 1; i < Count; ++i) adjacent += blocks[i] == blocks[i - 1] + 48 ? 1 : 0;
    // Only where a new slab begins is the next block elsewhere.
    EXPECT_GE(adjacent, Count - 1 - Count * 48 / BlockPoolClasses::SlabBytes - 1);
    // Kept: freed, they would be the first ones handed out again, and a
    // second run of the test in this process would meet old blocks instead
    // of new ones. Slabs stay with the process anyway.
}

TEST(BlockPoolTest, BlocksAreDistinctAlignedAndWholeUnderChurnAcrossThreads) {
    using Pool = BlockPool<Kind<3>>;
    // Blocks made here are filled and freed by other threads, which then
    // make their own; at the end every live block still holds its pattern.
    std::vector<void*> made;
    for (std::size_t i = 0; i < 500; ++i) {
        const std::size_t size = 8 + i % 200;
        void* block = Pool::Allocate(size);
        std::memset(block, static_cast<int>(size & 0xff), size);
        made.push_back(block);
    }
    std::vector<std::vector<void*>> kept(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (std::size_t i = t; i < made.size(); i += 4) Pool::Free(made[i], 8 + i % 200);
            for (std::size_t i = 0; i < 400; ++i) {
                const std::size_t size = 8 + (i * 7 + t) % 300;
                void* block = Pool::Allocate(size);
                std::memset(block, static_cast<int>(size & 0xff), size);
                if (i % 3 == 0)
                    kept[t].push_back(block);
                else
                    Pool::Free(block, size);
            }
        });
    for (std::thread& thread : threads) thread.join();
    std::set<void*> distinct;
    for (std::size_t t = 0; t < 4; ++t)
        for (std::size_t k = 0; k < kept[t].size(); ++k) {
            void* block = kept[t][k];
            const std::size_t size = 8 + (k * 3 * 7 + t) % 300;
            EXPECT_TRUE(distinct.insert(block).second);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % 16, 0u);
            const auto* bytes = static_cast<const unsigned char*>(block);
            for (std::size_t b = 0; b < size; ++b) ASSERT_EQ(bytes[b], size & 0xff) << "block " << k << " of " << t;
            Pool::Free(block, size);
        }
}

} // namespace BlockPoolTests
} // namespace Veltor
