/*
 * Pins the arithmetic of ScreenShakeEffect and ShakeFalloff. Entries are added with a duration,
 * position, strength and direction multiplier; intensity and direction are computed from the live
 * entries, and Tick lets them expire.
 */
#include "Veltor.Game/Simulation/Effects/ScreenShakeEffect.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Veltor {
namespace ScreenShakeEffectTests {

TEST(ScreenShakeEffectTest, IntensityWeighsEachEntryByItsSquaredDistance) {
    ScreenShakeEffect one;
    // At distance 10240 a strength of 1 gives exactly 1. Half that distance counts fourfold, so
    // strength 3 at 5120 gives 3 * 4 = 12.
    one.AddShake(10, {10240, 0, 0}, 1, {});
    EXPECT_EQ(one.Intensity({0, 0, 0}), 1.0f);

    ScreenShakeEffect strong;
    strong.AddShake(10, {5120, 0, 0}, 3, {});
    EXPECT_EQ(strong.Intensity({0, 0, 0}), 10.0f); // 12 before the cap

    ScreenShakeEffect two;
    two.AddShake(10, {1024, 0, 0}, 1, {});
    two.AddShake(10, {0, 1024, 0}, 1, {});
    EXPECT_EQ(ShakeFalloff(two.Entries()[0], {0, 0, 0}), 1.0f / 1048576.0f);
    EXPECT_EQ(two.Intensity({0, 0, 0}), 10.0f);
    // The view centre's height does not count.
    EXPECT_EQ(one.Intensity({0, 0, 5000}), 1.0f);
}

TEST(ScreenShakeEffectTest, AnEntryAtTheCentreIsInfiniteUnlessItHasNoStrength) {
    EXPECT_TRUE(std::isinf(ShakeFalloff({0, {5, 5, 0}, 1, {}}, {5, 5, 0})));
    // With no strength the quotient would be 0 / 0, so this case has to yield 0 and not NaN.
    EXPECT_EQ(ShakeFalloff({0, {5, 5, 0}, 0, {}}, {5, 5, 0}), 0.0f);
    ScreenShakeEffect effect;
    effect.AddShake(3, {5, 5, 0}, 0, {});
    EXPECT_EQ(effect.Intensity({5, 5, 0}), 0.0f);
    // Distances beyond 46340 square in 64 bits.
    EXPECT_GT(ShakeFalloff({0, {46341, 46341, 46341}, 1, {}}, {0, 0, 0}), 0.0f);
}

TEST(ScreenShakeEffectTest, DirectionSumsTheMultipliersWithinTheLimitsAndEntriesExpire) {
    ScreenShakeEffect effect({-1.0f, -0.5f}, {1.0f, 0.5f});
    EXPECT_EQ(effect.Direction(), Float2Vector::Zero);
    effect.AddShake(2, {}, 1, {0.75f, 0.25f});
    effect.AddShake(1, {}, 1, {0.75f, -1.0f});
    // X sums to 1.5 and is held at 1; Y sums to 0.25 - 1 = -0.75 and is held at -0.5.
    EXPECT_EQ(effect.Direction(), Float2Vector(1.0f, -0.5f));
    effect.Tick();
    EXPECT_EQ(effect.Entries().size(), 1u);
    EXPECT_EQ(effect.Direction(), Float2Vector(0.75f, 0.25f));
    effect.Tick();
    EXPECT_TRUE(effect.Entries().empty());
}

} // namespace ScreenShakeEffectTests
} // namespace Veltor
