/*
 * Six threads push numbered values while the test thread alone pops them, which checks that
 * nothing is lost and that each producer's values arrive in order. Values of different producers
 * may interleave freely. A second test counts references to see when the queue lets go of its
 * elements.
 */
#include "Veltor.Game/Support/Threading/MpscQueue.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Veltor {
namespace MpscQueueTests {

TEST(MpscQueue, KeepsEachProducersOrderWhileTheConsumerRuns) {
    constexpr int Producers = 6;
    constexpr int64_t PerProducer = 50000;
    MpscQueue<int64_t> queue;
    std::atomic<int> running{Producers};
    std::vector<std::jthread> producers;
    for (int p = 0; p < Producers; ++p)
        producers.emplace_back([&, p] {
            // The producer goes into the upper 32 bits and the sequence number into the lower
            // ones: producer 2 with i = 5 gives 8589934597.
            for (int64_t i = 0; i < PerProducer; ++i) queue.Push(static_cast<int64_t>(p) << 32 | i);
            running.fetch_sub(1);
        });

    std::array<int64_t, Producers> next{};
    int64_t total = 0;
    int64_t value = 0;
    bool inOrder = true;
    // Both conditions are needed: when the last producer has finished, values may still be queued.
    while (running.load() > 0 || total < Producers * PerProducer) {
        if (!queue.TryPop(value)) continue;
        auto producer = static_cast<std::size_t>(value >> 32);
        inOrder = inOrder && (value & 0xFFFFFFFF) == next[producer];
        ++next[producer];
        ++total;
    }
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(total, Producers * PerProducer);
    EXPECT_FALSE(queue.TryPop(value));
}

TEST(MpscQueue, FreesWhatIsStillQueued) {
    auto tracked = std::make_shared<int>(7);
    {
        MpscQueue<std::shared_ptr<int>> queue;
        queue.Push(tracked);
        queue.Push(tracked);
        std::shared_ptr<int> taken;
        ASSERT_TRUE(queue.TryPop(taken));
        EXPECT_EQ(*taken, 7);
        taken.reset();
        // One count is the local pointer, the other the element still queued.
        EXPECT_EQ(tracked.use_count(), 2); // the popped slot no longer holds it
    }
    EXPECT_EQ(tracked.use_count(), 1);
}

} // namespace MpscQueueTests
} // namespace Veltor
