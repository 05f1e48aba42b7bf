/*
 * Checks exponential smoothing: the first sample is stored unchanged, later ones move the value
 * toward the sample by the factor.
 */
#include "Veltor.Game/Primitives/SmoothedFloat.h"

#include <gtest/gtest.h>

namespace Veltor {
namespace SmoothedFloatTests {

TEST(SmoothedFloat, FirstSampleIsTakenAsIsThenSmoothed) {
    SmoothedFloat smoothed(0.5f);
    EXPECT_EQ(smoothed.Factor(), 0.5f);
    EXPECT_FALSE(smoothed.Value().has_value());
    EXPECT_EQ(smoothed.Update(10), 10.0f);
    // (20 - 10) * 0.5 + 10 = 15, then (20 - 15) * 0.5 + 15 = 17.5.
    EXPECT_EQ(smoothed.Update(20), 15.0f);
    EXPECT_EQ(smoothed.Update(20), 17.5f);
    EXPECT_EQ(smoothed.Value(), 17.5f);

    SmoothedFloat slow(0.1f);
    slow.Update(0);
    const float expected = (1.0f - 0.0f) * 0.1f + 0.0f;
    EXPECT_EQ(slow.Update(1), expected);
}

} // namespace SmoothedFloatTests
} // namespace Veltor
