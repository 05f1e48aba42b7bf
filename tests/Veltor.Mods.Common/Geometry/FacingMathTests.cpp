/*
 * Pins down the integer arithmetic of facings, with a circle of 1024 units for TurnAngle and 256
 * for byte facings. The cases cover turning by steps, the turning direction, the tolerance between
 * two facings and rounding to a number of evenly spaced facings, and they concentrate on wrapping
 * past zero, exact half turns and truncated division.
 */
#include "Veltor.Mods.Common/Geometry/FacingMath.h"

#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

namespace Veltor::Common {
namespace FacingMathTests {

TEST(FacingMathTest, TurningStepsTheShorterWayAndSnapsOnArrival) {
    struct Case {
        int32_t facing, desired, step, expected;
    };
    // An exact half turn goes downwards: 0 towards 512 by 10 gives 1014. From 1020 to 4 is 8 units
    // across zero, less than the step of 16, so it lands on 4. A step of 0 stays put, and a
    // negative step moves away from the goal.
    for (Case c : {Case{0, 512, 10, 1014}, Case{0, 5, 10, 5}, Case{1020, 4, 16, 4}, Case{0, 100, 10, 10},
                   Case{100, 0, 10, 90}, Case{7, 300, 0, 7}, Case{7, 7, 0, 7}, Case{0, 100, -10, 1014}})
        EXPECT_EQ(TurnFacingTowards(TurnAngle(c.facing), TurnAngle(c.desired), c.step).Angle(), c.expected)
            << c.facing << " -> " << c.desired << " by " << c.step;
}

TEST(FacingMathTest, ByteFacingsTurnOn256Units) {
    // The half turn goes downwards here too. From 250 to 3 is 9 units: a step of 8 gives 258,
    // wrapped to 2, and a step of 10 arrives. A goal of 300 is first wrapped to 44.
    EXPECT_EQ(TurnByteFacingTowards(0, 128, 8), 248);
    EXPECT_EQ(TurnByteFacingTowards(250, 3, 8), 2);
    EXPECT_EQ(TurnByteFacingTowards(250, 3, 10), 3);
    EXPECT_EQ(TurnByteFacingTowards(10, 300, 100), 44);
}

TEST(FacingMathTest, DirectionAndTolerance) {
    // Equal facings give -1 and not 0, so callers must test for arrival separately.
    EXPECT_EQ(TurnDirectionTowards(TurnAngle(100), TurnAngle(100)), -1);
    EXPECT_EQ(TurnDirectionTowards(TurnAngle(0), TurnAngle(100)), 1);
    EXPECT_EQ(TurnDirectionTowards(TurnAngle(100), TurnAngle(0)), -1);
    // The distance is measured across zero, 8 units here, and a distance equal to the tolerance is
    // still within it.
    EXPECT_TRUE(FacingWithinTolerance(TurnAngle(1020), TurnAngle(4), 8));
    EXPECT_FALSE(FacingWithinTolerance(TurnAngle(1020), TurnAngle(4), 7));
    EXPECT_TRUE(FacingWithinTolerance(TurnAngle(5), TurnAngle(5), 0));
    EXPECT_FALSE(FacingWithinTolerance(TurnAngle(5), TurnAngle(6), 0));
    EXPECT_TRUE(FacingWithinTolerance(TurnAngle(0), TurnAngle(512), 512));
}

TEST(FacingMathTest, QuantisationCentresIndexZeroOnAngleZero) {
    // Half a step is added before dividing: with 8 facings the step is 128, so 1000 + 64 wraps to
    // 40 and gives index 0, while 64 + 64 reaches index 1.
    EXPECT_EQ(QuantizeFacing(1000, 8), 0);
    EXPECT_EQ(QuantizeFacing(63, 8), 0);
    EXPECT_EQ(QuantizeFacing(64, 8), 1);
    // When the count doesn't divide 1024 the index can equal the count: the step is 1024 / 6 =
    // 170, and (936 + 85) / 170 = 6. A table indexed by this result must allow for that.
    EXPECT_EQ(QuantizeFacing(936, 6), 6);
    EXPECT_EQ(QuantizeFacingAngle(200, 8).Angle(), 256);
    // 70 rounds to the facing at 128, and 70 - 128 = -58 wraps to 966.
    EXPECT_EQ(FacingQuantizationOffset(70, 8).Angle(), 966);
    EXPECT_EQ(FacingQuantizationOffset(60, 8).Angle(), 60);
    // The offset is rounded down to steps of 1024 / 32 = 32, with no half step added: 966 gives
    // 960, and 60 gives 32 although 64 is nearer.
    EXPECT_EQ(QuantizeResidualFacing(70, 8, 32).Angle(), 960);
    EXPECT_EQ(QuantizeResidualFacing(60, 8, 32).Angle(), 32);
}

TEST(FacingMathTest, CountsWithoutAStepDivideByZero) {
    // A count above 1024 fails like 0 does, because 1024 / 2000 truncates to a step of 0.
    for (int32_t count : {0, 2000, -2000}) {
        EXPECT_THROW(QuantizeFacing(5, count), DivideByZeroError) << count;
        EXPECT_THROW(QuantizeFacingAngle(5, count), DivideByZeroError) << count;
        EXPECT_THROW(FacingQuantizationOffset(5, count), DivideByZeroError) << count;
        EXPECT_THROW(QuantizeResidualFacing(5, 8, count), DivideByZeroError) << count;
    }
    // The residual count is checked before the facing count.
    EXPECT_THROW(QuantizeResidualFacing(5, 0, 0), DivideByZeroError);
}

TEST(FacingMathTest, ByteNormalisationIsModulo256) {
    struct Case {
        int32_t value, expected;
    };
    // C++ remainders keep the sign of the dividend, so -257 % 256 is -1 and has to come out as
    // 255. The smallest int is written as a subtraction because 2147483648 doesn't fit an int.
    for (Case c : {Case{-1, 255}, Case{-256, 0}, Case{300, 44}, Case{0, 0}, Case{-2147483647 - 1, 0},
                   Case{2147483647, 255}, Case{-257, 255}})
        EXPECT_EQ(NormalizeByteFacing(c.value), c.expected) << c.value;
}

} // namespace FacingMathTests
} // namespace Veltor::Common
