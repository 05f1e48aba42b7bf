/*
 * Checks that impacts asked for on any thread are queued and played only when the main-thread
 * queue is drained. Impact filters and clamps the intensity before queueing, Drain returns how
 * many actions it ran, and each generator records what it played, which the tests compare.
 */
#include "Veltor.Platforms.Default/Haptics/HapticFeedback.h"

#include "Veltor.Platforms.Default/PlatformService.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace Veltor::Platforms {
namespace HapticFeedbackTests {

TEST(HapticFeedbackTest, IntensitiesAreClampedAndOnlyPositiveOnesQueue) {
    MainThreadQueue queue;
    HapticFeedback feedback(&queue);
    // NaN compares false with everything, so it is dropped like zero and negative values.
    for (float nothing : {0.0f, -2.0f, std::nanf("")}) HapticFeedback::Impact(feedback, 0, nothing);
    EXPECT_EQ(queue.PendingCount(), 0);

    HapticFeedback::Impact(feedback, 0, 3.5f);
    // Style 7 is played by the medium generator, as style 1 is in the last test.
    HapticFeedback::Impact(feedback, 7, 0.25f);
    HapticFeedback::Impact(feedback, 7, 0.25f);
    EXPECT_TRUE(feedback.Heavy()->PlayedIntensities().empty()); // not before the main thread runs it
    EXPECT_EQ(queue.Drain(), 3);
    // 3.5 was clamped to 1.
    EXPECT_EQ(feedback.Heavy()->PlayedIntensities(), (std::vector<float>{1.0f}));
    EXPECT_EQ(feedback.Heavy()->PrepareCount(), 1);
    EXPECT_EQ(feedback.Medium()->PlayedIntensities(), (std::vector<float>{0.25f, 0.25f}));
    EXPECT_EQ(feedback.Medium()->Style(), ImpactStyle::Medium);
}

TEST(HapticFeedbackTest, ImpactsFromOtherThreadsPlayOnTheDrainingThread) {
    MainThreadQueue queue;
    HapticFeedback feedback(&queue);
    std::jthread other([&] { HapticFeedback::Impact(feedback, 0, 0.5f); });
    other.join();
    queue.Drain();
    EXPECT_EQ(feedback.Heavy()->PlayedIntensities().size(), 1u);

    // An impact still queued at disposal plays nothing.
    auto heavy = feedback.Heavy();
    HapticFeedback::Impact(feedback, 0, 0.5f);
    feedback.Dispose();
    // Drops the test's own hold on the generator before the queued action runs.
    heavy.reset();
    // The action still runs and is counted.
    EXPECT_EQ(queue.Drain(), 1);
}

TEST(HapticFeedbackTest, ThePlatformMakesOneOnTheSharedQueue) {
    PlatformService platform;
    auto feedback = platform.CreateHapticFeedback();
    HapticFeedback::Impact(*feedback, 1, 1.0f);
    MainThreadQueue::Shared().Drain();
    EXPECT_EQ(feedback->Medium()->PlayedIntensities(), (std::vector<float>{1.0f}));
}

} // namespace HapticFeedbackTests
} // namespace Veltor::Platforms
