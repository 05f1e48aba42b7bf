/*
 * Checks a rotation that carries two forms side by side: a quaternion scaled so that 1024 stands
 * for one, and roll, pitch and yaw with 1024 steps to a full turn. Building from angles computes
 * the quaternion, and building from a quaternion computes the angles. Equality, hashing, text,
 * sums and differences use the angles, whereas composition, interpolation and matrices work from
 * the quaternion. Integer rounding lets the two forms drift apart slightly, so many cases check
 * them separately.
 */
#include "Veltor.Game/Primitives/IntRotation.h"

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Errors.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <unordered_set>

namespace Veltor {
namespace IntRotationTests {

constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();

// Angles wrap to 0..1023 in TurnAngle, so callers may pass negative values or values of 1024 and
// above: -1 becomes 1023.
IntRotation FromAngles(int32_t roll, int32_t pitch, int32_t yaw) {
    return {TurnAngle(roll), TurnAngle(pitch), TurnAngle(yaw)};
}

// Exposes the four quaternion parts in the order x, y, z, w. Comparing rotations with == would not
// reveal a wrong quaternion, because equality looks only at the angles.
std::array<int32_t, 4> Quaternion(const IntRotation& r) { return {r.X(), r.Y(), r.Z(), r.W()}; }
std::array<int32_t, 3> AnglesOf(const IntRotation& r) { return {r.Roll().Angle(), r.Pitch().Angle(), r.Yaw().Angle()}; }

using Q = std::array<int32_t, 4>;
using A = std::array<int32_t, 3>;

TEST(IntRotation, ZeroIsTheIdentity) {
    EXPECT_EQ(Quaternion(IntRotation::Zero), (Q{0, 0, 0, 1024}));
    EXPECT_EQ(AnglesOf(IntRotation::Zero), (A{0, 0, 0}));
    EXPECT_EQ(Quaternion(IntRotation()), Quaternion(IntRotation::Zero));
    // The matrix is scaled by the squared quaternion length, so the identity has 1024 * 1024 =
    // 1048576 on its diagonal, including the last entry.
    EXPECT_EQ(IntRotation::Zero.AsMatrix(),
              Int4x4(1048576, 0, 0, 0, 0, 1048576, 0, 0, 0, 0, 1048576, 0, 0, 0, 0, 1048576));
    // The extreme offsets guard the width of the arithmetic: the largest int32 times 1048576 is
    // far beyond 32 bits, yet the offset has to come back exactly.
    for (Int3Offset v : {Int3Offset(1, -2, 3), Int3Offset(kMax32, kMin32, 12345), Int3Offset(0, 0, 0)})
        EXPECT_EQ(v.Rotate(IntRotation::Zero), v) << v;
}

TEST(IntRotation, QuaternionFromAnglesUsesNegatedHalfAngles) {
    struct Case {
        A angles;
        Q quaternion;
    };
    // A yaw of 256 is a quarter turn. Its negated half is -128, an eighth of a turn, whose sine
    // and cosine are about -0.707 and 0.707, or -724 and 724 at this scale.
    for (Case c : {
             Case{{0, 0, 256}, {0, 0, -724, 724}},
             Case{{256, 0, 0}, {-724, 0, 0, 724}},
             Case{{0, 256, 0}, {0, -724, 0, 724}},
             Case{{0, 0, 512}, {0, 0, -1024, 0}},
             // The lowest bit is lost in halving: 1 halves to 0, 3 to -1.
             Case{{0, 0, 1}, {0, 0, 0, 1024}},
             Case{{0, 0, 2}, {0, 0, -6, 1024}},
             Case{{0, 0, 3}, {0, 0, -6, 1024}},
         }) {
        IntRotation r = FromAngles(c.angles[0], c.angles[1], c.angles[2]);
        EXPECT_EQ(Quaternion(r), c.quaternion) << r;
        // The angles are kept as given and not derived back from the quaternion, so yaw 1 survives
        // although its quaternion is the identity's.
        EXPECT_EQ(AnglesOf(r), c.angles);
    }
}

TEST(IntRotation, AnOddAngleKeepsItsIdentityThoughNotItsQuaternion) {
    IntRotation odd = FromAngles(0, 0, 1);
    EXPECT_EQ(Quaternion(odd), Quaternion(IntRotation::Zero));
    // Yaw 1 and yaw 0 share the quaternion (0, 0, 0, 1024), so only a comparison by angles can
    // tell them apart.
    EXPECT_NE(odd, IntRotation::Zero);
    EXPECT_FALSE(odd == IntRotation::Zero);
}

TEST(IntRotation, AnglesFromAQuaternion) {
    struct Case {
        Q quaternion;
        A angles;
    };
    for (Case c : {
             Case{{0, 0, 0, 1024}, {0, 0, 0}},
             Case{{0, 0, -724, 724}, {0, 0, 256}},
             Case{{-724, 0, 0, 724}, {256, 0, 0}},
             Case{{0, 0, -1024, 0}, {0, 0, 512}},
             // Past the arc sine's range the pitch is a quarter turn in the
             // sign of w * y - z * x.
             Case{{0, -1024, 0, 1024}, {0, 256, 0}},
             Case{{0, 1024, 0, 1024}, {0, 768, 0}},
             // n wraps to 0 and nothing else is set: no angle at all.
             Case{{0, 0, 0, 65536}, {0, 0, 0}},
         }) {
        // The parts are stored exactly as passed, without normalising. The angles are worked out
        // from them, even for a quaternion whose length is not 1024.
        IntRotation r(c.quaternion[0], c.quaternion[1], c.quaternion[2], c.quaternion[3]);
        EXPECT_EQ(Quaternion(r), c.quaternion);
        EXPECT_EQ(AnglesOf(r), c.angles) << r;
    }
    // Just inside the range the arc sine decides: (724 * -724) / 512 is -1023.
    IntRotation nearPole(0, -724, 0, 724);
    // -524176 / 512 truncates to -1023, which is still a valid sine at this scale, so the pitch
    // falls slightly short of the quarter turn of 256.
    EXPECT_EQ(nearPole.Pitch(), -TurnAngle::ArcSin(-1023));
    EXPECT_NE(nearPole.Pitch().Angle(), 256);
}

TEST(IntRotation, AxisAndAngle) {
    // An axis of length 1024 stands for a unit axis: each part is multiplied by the sine of the
    // negated half angle and divided by 1024, so 1024 * -724 / 1024 = -724.
    IntRotation aboutZ(Int3Offset(0, 0, 1024), TurnAngle(256));
    EXPECT_EQ(Quaternion(aboutZ), (Q{0, 0, -724, 724}));
    EXPECT_EQ(aboutZ, IntRotation::FromYaw(TurnAngle(256)));

    IntRotation aboutX(Int3Offset(1024, 0, 0), TurnAngle(256));
    EXPECT_EQ(Quaternion(aboutX), (Q{-724, 0, 0, 724}));
    EXPECT_EQ(AnglesOf(aboutX), (A{256, 0, 0}));

    // The products wrap in 32 bits before the division: -724 * 3000000 is
    // -2172000000, which wraps to 2122967296.
    IntRotation wrapped(Int3Offset(3000000, 0, 0), TurnAngle(256));
    EXPECT_EQ(wrapped.X(), 2122967296 / 1024);
}

TEST(IntRotation, NamedConstructorsAndWithers) {
    // One facing unit is four angle steps: 64 * 4 = 256. A facing of -64 gives -256, which wraps
    // to 768.
    EXPECT_EQ(IntRotation::FromFacing(64).Yaw().Angle(), 256);
    EXPECT_EQ(IntRotation::FromFacing(-64).Yaw().Angle(), 768);
    EXPECT_EQ(IntRotation::FromYaw(TurnAngle(256)), FromAngles(0, 0, 256));

    IntRotation r = FromAngles(1, 2, 3);
    IntRotation withRoll = r.WithRoll(TurnAngle(256));
    EXPECT_EQ(AnglesOf(withRoll), (A{256, 2, 3}));
    // Replacing one angle has to rebuild the quaternion too. If the old one were kept, the two
    // forms would describe different rotations.
    EXPECT_EQ(Quaternion(withRoll), Quaternion(FromAngles(256, 2, 3)));
    EXPECT_EQ(AnglesOf(r.WithPitch(TurnAngle(256))), (A{1, 256, 3}));
    EXPECT_EQ(Quaternion(IntRotation::Zero.WithYaw(TurnAngle(256))), (Q{0, 0, -724, 724}));
}

TEST(IntRotation, SumsAndDifferencesWorkOnTheAngles) {
    // Each angle is added on its own and wraps at 1024: 1 + 1023 gives 0, 2 + 1022 gives 0, and
    // 300 + 980 = 1280 gives 256. The quaternion is then computed from these sums.
    IntRotation sum = FromAngles(1, 2, 300) + FromAngles(1023, 1022, 980);
    EXPECT_EQ(AnglesOf(sum), (A{0, 0, 256}));
    EXPECT_EQ(Quaternion(sum), (Q{0, 0, -724, 724}));

    IntRotation difference = FromAngles(0, 0, 0) - FromAngles(0, 256, 1);
    EXPECT_EQ(AnglesOf(difference), (A{0, 768, 1023}));
    EXPECT_EQ(Quaternion(difference), Quaternion(FromAngles(0, 768, 1023)));
}

TEST(IntRotation, NegateCopiesBothFormsWithoutRecomputing) {
    IntRotation pole(0, -1024, 0, 1024);
    IntRotation negated = -pole;
    // Negation flips x, y and z and keeps w, which is the inverse rotation. The stored pitch of
    // 256 becomes -256, or 768.
    EXPECT_EQ(Quaternion(negated), (Q{0, 1024, 0, 1024}));
    EXPECT_EQ(AnglesOf(negated), (A{0, 768, 0}));

    // Roll 1 has the identity quaternion; recomputing from roll 1023 would not.
    IntRotation odd = FromAngles(1, 0, 0).Negate();
    EXPECT_EQ(AnglesOf(odd), (A{1023, 0, 0}));
    EXPECT_EQ(Quaternion(odd), (Q{0, 0, 0, 1024}));
    EXPECT_NE(Quaternion(odd), Quaternion(FromAngles(1023, 0, 0)));
}

TEST(IntRotation, RotateComposesQuaternions) {
    // Zero on either side hands back the other operand, angles and all.
    IntRotation r(100, -200, 300, 900);
    for (IntRotation result : {IntRotation::Zero.Rotate(r), r.Rotate(IntRotation::Zero)}) {
        EXPECT_EQ(Quaternion(result), Quaternion(r));
        EXPECT_EQ(AnglesOf(result), AnglesOf(r));
    }
    IntRotation odd = FromAngles(0, 0, 1);
    // Odd has the identity quaternion but is not equal to Zero, so this goes through the real
    // product. The quaternion comes out unchanged, but the angles are derived from it afresh
    // instead of being taken from the operand.
    IntRotation viaOdd = odd.Rotate(FromAngles(1, 2, 3));
    EXPECT_EQ(Quaternion(viaOdd), Quaternion(FromAngles(1, 2, 3)));
    EXPECT_EQ(AnglesOf(viaOdd), AnglesOf(IntRotation(viaOdd.X(), viaOdd.Y(), viaOdd.Z(), viaOdd.W())));

    IntRotation quarter = IntRotation::FromYaw(TurnAngle(256));
    IntRotation half = quarter.Rotate(quarter);
    // z is 2 * 724 * -724 = -1048352, and dividing by 1024 truncates to -1023, not -1024. The
    // rotation still equals a half turn because the yaw derived from it is 512.
    EXPECT_EQ(Quaternion(half), (Q{0, 0, -1023, 0}));
    EXPECT_EQ(half, IntRotation::FromYaw(TurnAngle(512)));

    // Roll then yaw and yaw then roll differ.
    IntRotation roll = FromAngles(256, 0, 0);
    IntRotation rollYaw = roll.Rotate(quarter);
    // Each part is 724 * 724 / 1024, truncated from 511.9 to 511. Swapping the operands changes
    // only the sign of y.
    EXPECT_EQ(Quaternion(rollYaw), (Q{-511, 511, -511, 511}));
    EXPECT_EQ(AnglesOf(rollYaw), (A{256, 0, 256}));
    IntRotation yawRoll = quarter.Rotate(roll);
    EXPECT_EQ(Quaternion(yawRoll), (Q{-511, -511, -511, 511}));
    // Here w * y - z * x is -522242, and dividing by 512 gives -1020. The pitch is therefore close
    // to a quarter turn, and the whole rotation shows up as pitch, leaving roll and yaw at 0.
    EXPECT_EQ(yawRoll.Roll().Angle(), 0);
    EXPECT_EQ(yawRoll.Yaw().Angle(), 0);
}

TEST(IntRotation, SLerpInterpolatesOnTheSphere) {
    IntRotation from = IntRotation::Zero;
    IntRotation to = IntRotation::FromYaw(TurnAngle(512));
    struct Case {
        int32_t mul;
        int32_t div;
        Q quaternion;
    };
    // The dot product of the two quaternions is 0, so they lie a quarter turn (256) apart.
    // Halfway, the sine of 128 weights both ends equally, which gives -724 and 724.
    for (Case c : {Case{0, 2, {0, 0, 0, 1024}}, Case{1, 2, {0, 0, -724, 724}}, Case{2, 2, {0, 0, -1024, 0}}}) {
        IntRotation r = IntRotation::SLerp(from, to, c.mul, c.div);
        EXPECT_EQ(Quaternion(r), c.quaternion) << c.mul << "/" << c.div;
    }
    EXPECT_EQ(IntRotation::SLerp(from, to, 1, 2), IntRotation::FromYaw(TurnAngle(256)));

    // A negative dot product: the arc is the signed one, b's part flipped.
    IntRotation obtuse(0, 0, 724, -724);
    // Flipped, the second quaternion is (0, 0, -724, 724), 45 degrees from the identity. Halfway
    // is 22.5 degrees, where 1024 times the sine and cosine is about 392 and 946.
    EXPECT_EQ(Quaternion(IntRotation::SLerp(from, obtuse, 1, 2)), (Q{0, 0, -392, 946}));
}

TEST(IntRotation, SLerpOfNearlyEqualRotationsReturnsTheFirst) {
    IntRotation opposite(0, 0, 0, -1024);
    // A divisor of 0 is accepted here because the first rotation is returned before any division
    // takes place. A quaternion and its negative describe the same rotation, so the opposite one
    // counts as equal too.
    for (int32_t div : {0, 1, -1, 7}) {
        EXPECT_EQ(Quaternion(IntRotation::SLerp(IntRotation::Zero, IntRotation::Zero, 1, div)),
                  Quaternion(IntRotation::Zero));
        EXPECT_EQ(Quaternion(IntRotation::SLerp(IntRotation::Zero, opposite, 1, div)), Quaternion(IntRotation::Zero));
    }
    IntRotation odd = FromAngles(0, 0, 1);
    // Yaw 1 survives, which shows that the first operand is handed back with its own angles and
    // not rebuilt from its quaternion.
    EXPECT_EQ(AnglesOf(IntRotation::SLerp(odd, IntRotation::Zero, 1, 0)), (A{0, 0, 1}));
}

TEST(IntRotation, SLerpErrors) {
    IntRotation from = IntRotation::Zero;
    IntRotation to = IntRotation::FromYaw(TurnAngle(512)); // theta 256
    EXPECT_THROW(IntRotation::SLerp(from, to, 1, 0), DivideByZeroError);
    // 256 * -8388608 is the smallest int32.
    EXPECT_THROW(IntRotation::SLerp(from, to, -8388608, -1), OverflowError);
    // The first rotation's share uses div - mul, which is -1 - 8388607 = -8388608. Times 256 this
    // is again the smallest int32, and dividing that by -1 has no int32 result.
    EXPECT_THROW(IntRotation::SLerp(from, to, 8388607, -1), OverflowError);
    // Degenerate quaternions have no length to normalise by.
    IntRotation none(0, 0, 0, 0);
    EXPECT_THROW(IntRotation::SLerp(none, none, 1, 2), DivideByZeroError);
    // A dot product that wraps to the smallest int32 leaves the cosine range.
    EXPECT_THROW(IntRotation::SLerp(IntRotation(0, 0, 0, 32768), IntRotation(0, 0, 0, -65536), 1, 2), ArgumentError);
}

TEST(IntRotation, MatrixTurnsOffsets) {
    IntRotation quarter = FromAngles(0, 0, 256);
    Int4x4 m = quarter.AsMatrix();
    // 2 * 724 * 724 = 1048352 is slightly below 1048576 because 724 is rounded. The last entry
    // carries the same scale, so dividing by it restores exact lengths when an offset is turned.
    EXPECT_EQ(m, Int4x4(0, -1048352, 0, 0, 1048352, 0, 0, 0, 0, 0, 1048352, 0, 0, 0, 0, 1048352));
    Int4x4 filled(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    // The second overload writes into a matrix the caller supplies. Starting from nines shows that
    // the zero entries are written as well.
    quarter.AsMatrix(filled);
    EXPECT_EQ(filled, m);

    Int3Offset east(1024, 0, 0);
    EXPECT_EQ(east.Yaw().Angle(), 768);
    Int3Offset turned = east.Rotate(quarter);
    EXPECT_EQ(turned, Int3Offset(0, -1024, 0));
    // The turned offset's heading is the sum of both yaws: 768 + 256 = 1024, which wraps to 0.
    // Heading 0 points along negative y.
    EXPECT_EQ(turned.Yaw().Angle(), 0);
    EXPECT_EQ(Int3Offset(0, -1024, 0).Rotate(quarter), Int3Offset(-1024, 0, 0));

    EXPECT_EQ(Int3Offset(0, 1024, 0).Rotate(FromAngles(256, 0, 0)), Int3Offset(0, 0, -1024));
    EXPECT_EQ(Int3Offset(0, 0, 1024).Rotate(FromAngles(0, 256, 0)), Int3Offset(-1024, 0, 0));
}

TEST(IntRotation, EqualityHashAndText) {
    EXPECT_EQ(FromAngles(1, 2, 3).ToString(), "1,2,3");
    EXPECT_EQ(FromAngles(-1, 0, 1024).ToString(), "1023,0,0");
    // The hash is consistent with XOR of the three angles: 1 ^ 2 ^ 3 = 0 and 1 ^ 2 ^ 4 = 7.
    EXPECT_EQ(FromAngles(1, 2, 3).Hash(), 0);
    EXPECT_EQ(FromAngles(1, 2, 4).Hash(), 7);
    EXPECT_EQ(std::hash<IntRotation>{}(FromAngles(1, 2, 4)), 7u);
    // Equal angles are equal whatever the quaternion.
    IntRotation fromQuaternion(0, 0, -1023, 0);
    EXPECT_EQ(fromQuaternion, FromAngles(0, 0, 512));
    EXPECT_NE(FromAngles(1, 2, 3), FromAngles(3, 2, 1));

    // (1, 2, 3) and (3, 2, 1) hold the same angles in another order, so an XOR hash collides and
    // equality has to keep them apart. The repeated entry is dropped.
    std::unordered_set<IntRotation> set{FromAngles(1, 2, 3), FromAngles(3, 2, 1), FromAngles(1, 2, 3)};
    EXPECT_EQ(set.size(), 2u);
}

} // namespace IntRotationTests
} // namespace Veltor
