/*
 * Fixes the exact results of the percentage, inaccuracy and random range helpers. Percentages must
 * be multiplied without rounding until the end, and ranges must draw from the generator only when
 * there is a real choice. Errors are checked by type, along with the inputs that need no generator
 * and so accept a null one.
 */
#include "Veltor.Mods.Common/Helpers/PercentMath.h"

#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Weapons/WeaponDefinition.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/ProjectileLaunchArgs.h"

#include <gtest/gtest.h>

#include <vector>

namespace Veltor::Common {
namespace PercentMathTests {

TEST(PercentMathTest, ModifiersMultiplyExactlyAndTruncateOnce) {
    struct Case {
        int32_t value;
        std::vector<int32_t> percentages;
        int32_t expected;
    };
    // Every percentage is divided by 100 and the final result truncated towards zero, so 3 at 50
    // gives 1 and -3 gives -1. In the last case the product is about 4.61e18 and six percentages
    // divide it by 1e12, leaving 4611686.
    const std::vector<Case> cases = {
        {100, {}, 100},
        {100, {0}, 0},
        {3, {50}, 1},
        {-3, {50}, -1},
        {1000, {50, 150}, 750},
        {7, {33}, 2},
        {-7, {33}, -2},
        {10, {-50}, -5},
        // 3 * 0.5 * 2 is exactly 3; truncating between steps would give 2.
        {3, {50, 200}, 3},
        // 9 * 0.33 * 0.33 * 100 * 100, exactly 9801.
        {9, {33, 33, 10000, 10000}, 9801},
        // Beyond int32 on the way and back inside it.
        {2000000000, {1000, 10}, 2000000000},
        {1, {2147483647, 2147483647, 1, 1, 1, 1}, 4611686},
    };
    for (const Case& c : cases) EXPECT_EQ(ApplyPercentModifiers(c.value, c.percentages), c.expected) << c.value;

    // Long chains outgrow 128 bits; the digits dropped are only fractional ones.
    std::vector<int32_t> unchanged(24, 100);
    // 24 factors of 100 make 1e48 before dividing, far above the 3.4e38 that 128 bits hold, yet -7
    // must come back unchanged.
    EXPECT_EQ(ApplyPercentModifiers(-7, unchanged), -7);
    unchanged.push_back(33);
    EXPECT_EQ(ApplyPercentModifiers(7, unchanged), 2);
}

TEST(PercentMathTest, ProductsOutsideTheRangesOverflow) {
    const std::vector<int32_t> doubling = {200};
    // 4000000000 does not fit in an int32, and the helper throws instead of wrapping.
    EXPECT_THROW(ApplyPercentModifiers(2000000000, doubling), OverflowError);
    // Past the decimal's range on the way, although it would come back.
    const std::vector<int32_t> huge = {2147483647, 2147483647, 2147483647, 1, 1, 1, 1};
    EXPECT_THROW(ApplyPercentModifiers(2147483647, huge), OverflowError);
}

TEST(PercentMathTest, InaccuracyScalesByKind) {
    WeaponDefinition weapon;
    weapon.Range = WorldLength(8192);
    ProjectileLaunchArgs args;
    args.Weapon = &weapon;
    args.Source = Int3Position(0, 0, 0);
    args.TargetPosition = Int3Position(4096, 0, 0);
    // 4096 units are 4 cells of 1024, and 4 * 256 = 1024.
    EXPECT_EQ(ScaleInaccuracy(256, InaccuracyKind::PerCellTravelled, args), 1024);
    // The target is at half of the weapon's range, so half of 256 remains.
    EXPECT_EQ(ScaleInaccuracy(256, InaccuracyKind::RelativeToRange, args), 128);
    EXPECT_EQ(ScaleInaccuracy(256, InaccuracyKind::Absolute, args), 256);
    args.InaccuracyModifiers = {50};
    args.RangeModifiers = {50};
    // The two modifiers cancel out: inaccuracy falls to 128, but the range falls to 4096, which
    // puts the target at full range.
    EXPECT_EQ(ScaleInaccuracy(256, InaccuracyKind::RelativeToRange, args), 128);
    try {
        ScaleInaccuracy(256, static_cast<InaccuracyKind>(3), args);
        FAIL();
    } catch (const ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.ParamName(), "kind");
        EXPECT_NE(std::string(e.what()).find("3"), std::string::npos);
    }
    args.RangeModifiers = {0};
    // A range modifier of 0 leaves a range of zero to divide by.
    EXPECT_THROW(ScaleInaccuracy(256, InaccuracyKind::RelativeToRange, args), DivideByZeroError);
    args.Weapon = nullptr;
    EXPECT_THROW(ScaleInaccuracy(256, InaccuracyKind::RelativeToRange, args), NullReferenceError);
}

TEST(PercentMathTest, RangePicksDrawOnlyForTwoValuesOfAWideRange) {
    MtRandom random(5);
    EXPECT_EQ(PickFromIntRange(nullptr, std::vector<int32_t>{}), 0);
    EXPECT_EQ(PickFromIntRange(nullptr, std::vector<int32_t>{5}), 5);
    // The upper end is exclusive, so 5 to 6 holds only 5 and nothing is drawn.
    EXPECT_EQ(PickFromIntRange(&random, std::vector<int32_t>{5, 6}), 5);
    EXPECT_EQ(random.TotalCount(), 0);
    for (int i = 0; i < 20; ++i) {
        // Values after the second are ignored; the draw covers 5 to 8.
        int32_t v = PickFromIntRange(&random, std::vector<int32_t>{5, 9, 100});
        EXPECT_GE(v, 5);
        EXPECT_LE(v, 8);
    }
    EXPECT_EQ(random.TotalCount(), 20);
    // The missing generator matters only here, where a draw is needed.
    EXPECT_THROW(PickFromIntRange(nullptr, std::vector<int32_t>{5, 9}), NullReferenceError);
    EXPECT_THROW(PickFromIntRange(&random, std::vector<int32_t>{9, 5}), ArgumentError);
    EXPECT_EQ(PickFromUnitRange(nullptr, std::vector<WorldLength>{}).Length, 0);
    EXPECT_EQ(PickFromUnitRange(nullptr, std::vector<WorldLength>{WorldLength(7)}).Length, 7);
}

TEST(PercentMathTest, OffsetPickDrawsXThenYThenZ) {
    const std::vector<Int3Offset> values = {Int3Offset(0, 100, 1000), Int3Offset(10, 200, 2000)};
    MtRandom random(11);
    Int3Offset picked = PickFromOffsetRange(&random, values);
    // A second generator with the same seed repeats the draws one statement at a time, which fixes
    // their order. Any other axis order would pair the numbers with the wrong ranges.
    MtRandom reference(11);
    int32_t x = reference.Next(0, 10);
    int32_t y = reference.Next(100, 200);
    int32_t z = reference.Next(1000, 2000);
    EXPECT_EQ(picked, Int3Offset(x, y, z));
    EXPECT_EQ(random.TotalCount(), 3);
    EXPECT_EQ(PickFromOffsetRange(nullptr, std::vector<Int3Offset>{}), Int3Offset());
}

TEST(PercentMathTest, ClampHonoursEveryLimit) {
    // A negative request means as many as possible, and limits of 0 do not restrict it, so the
    // int32 maximum comes back.
    EXPECT_EQ(ClampToLimits(-1, 0, 0, 0, 0, 0, 0), 2147483647);
    // A limit of 5 with 3 already used leaves 2.
    EXPECT_EQ(ClampToLimits(10, 3, 0, 5, 0, 0, 0), 2);
    EXPECT_EQ(ClampToLimits(10, 3, 4, 5, 4, 0, 0), 0);
    EXPECT_EQ(ClampToLimits(10, 0, 2, 0, 0, 6, 3), 1);
    // 9 used against a limit of 5 would leave -4; the result stops at 0.
    EXPECT_EQ(ClampToLimits(10, 9, 0, 5, 0, 0, 0), 0);
}

} // namespace PercentMathTests
} // namespace Veltor::Common
