/*
 * Pins down the float behaviour of a two-component vector: conversions to and from integer pairs,
 * arithmetic, hashing, interpolation, clamping, rounding and text. Exact results are compared with
 * the vector's own equality, which follows float rules and so cannot tell 0 from -0 or match NaN
 * with itself. Where the sign of a zero or the last bit matters, the tests compare bit patterns
 * through a helper instead.
 */
#include "Veltor.Game/Primitives/Float2Vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace Veltor {
namespace Float2VectorTests {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Stricter than ==: it tells 0 from -0, and accepts two NaNs if their bits agree.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

TEST(Float2Vector, ConversionsFromAndToIntegers) {
    EXPECT_EQ(Float2Vector(Int2Pair(3, -4)), Float2Vector(3, -4));
    EXPECT_EQ(Int2Pair(3, -4).ToFloat2Vector(), Float2Vector(3, -4));
    // 16777217 has no float; it rounds to the even neighbour.
    EXPECT_EQ(Float2Vector(Int2Pair(16777217, 0)).X, 16777216.0f);
    Float2Vector implicitFromPair = Int2Pair(1, 2);
    EXPECT_EQ(Float2Vector(Int2Size(16777217, -3)), Float2Vector(16777216.0f, -3));
    EXPECT_EQ(implicitFromPair, Float2Vector(1, 2));

    // Conversion drops the fraction towards zero, so -1.7 gives -1 and not -2.
    EXPECT_EQ(Float2Vector(-1.7f, 2.9f).ToInt2Pair(), Int2Pair(-1, 2));
    // 3e9 lies beyond 2147483647, so the result stops at the nearest int32 limit. A plain C++ cast
    // would be undefined here, as it would for the NaN below, which must give 0.
    EXPECT_EQ(Float2Vector(3e9f, -3e9f).ToInt2Pair(),
              Int2Pair(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()));
    EXPECT_EQ(Float2Vector(kNaN, 0.5f).ToInt2Pair(), Int2Pair(0, 0));
}

TEST(Float2Vector, ArithmeticIsComponentwise) {
    const Float2Vector a(1, 2), b(4, -8);
    EXPECT_EQ(a + b, Float2Vector(5, -6));
    EXPECT_EQ(a - b, Float2Vector(-3, 10));
    EXPECT_EQ(-a, Float2Vector(-1, -2));
    EXPECT_EQ(a * b, Float2Vector(4, -16));
    EXPECT_EQ(b / a, Float2Vector(4, -4));
    EXPECT_EQ(2.0f * a, Float2Vector(2, 4));
    EXPECT_EQ(a * 2.0f, Float2Vector(2, 4));
    EXPECT_EQ(b / 4.0f, Float2Vector(1, -2));
    EXPECT_EQ(Float2Vector(3, 4).LengthSquared(), 25.0f);
    EXPECT_EQ(Float2Vector(3, 4).Length(), 5.0f);
    EXPECT_EQ(Float2Vector::Dot(a, b), -12.0f);
}

TEST(Float2Vector, EqualityAndHashFollowFloatComparison) {
    const Float2Vector zero(0.0f, 0.0f), negZero(0.0f, -0.0f);
    EXPECT_EQ(zero, negZero);
    // Equal vectors must hash alike, so -0 has to hash as 0 although its bits are 0x80000000.
    EXPECT_EQ(zero.GetHashCode(), negZero.GetHashCode());
    EXPECT_EQ(negZero.GetHashCode(), 0);
    const Float2Vector withNaN(kNaN, 1);
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);

    EXPECT_EQ(FloatHashCode(1.0f), 0x3F800000);
    EXPECT_EQ(FloatHashCode(-1.0f), static_cast<int32_t>(0xBF800000u));
    // NaNs share one hash whatever their sign or payload. It equals the hash of infinity, which is
    // a harmless collision because the two never compare equal.
    EXPECT_EQ(FloatHashCode(kNaN), 0x7F800000);
    EXPECT_EQ(FloatHashCode(-kNaN), 0x7F800000);
    EXPECT_EQ(FloatHashCode(std::bit_cast<float>(0x7F800001u)), 0x7F800000);
    EXPECT_EQ(FloatHashCode(kInf), 0x7F800000);
    // The smallest denormal has the bit pattern 1, so it must not be flushed to zero before
    // hashing.
    EXPECT_EQ(FloatHashCode(std::numeric_limits<float>::denorm_min()), 1);
    EXPECT_EQ(Float2Vector(1.0f, -1.0f).GetHashCode(), 0x3F800000 ^ static_cast<int32_t>(0xBF800000u));
}

TEST(Float2Vector, LerpAndFromAngle) {
    EXPECT_EQ(Float2Vector::Lerp(10.0f, 20.0f, 0.25f), 12.5f);
    EXPECT_EQ(Float2Vector::Lerp(Float2Vector(0, 10), Float2Vector(4, 20), 0.5f), Float2Vector(2, 15));
    // A vector amount blends the components separately: X goes a quarter of the way from 0 to 4, Y
    // the whole way from 10 to 20.
    EXPECT_EQ(Float2Vector::Lerp(Float2Vector(0, 10), Float2Vector(4, 20), Float2Vector(0.25f, 1)),
              Float2Vector(1, 20));
    // The product and the sum round on their own; a fused multiply-add
    // would give 0.173800007 here.
    EXPECT_TRUE(SameBits(Float2Vector::Lerp(0.1f, 0.7f, 0.123f), 0.173799992f));
    // Proves that these inputs do separate the two ways of rounding; without it the check above
    // could pass for either.
    EXPECT_FALSE(SameBits(std::fma(0.7f - 0.1f, 0.123f, 0.1f), 0.173799992f));

    // The angle is measured from +Y towards +X, so X is the sine and Y the cosine.
    EXPECT_EQ(Float2Vector::FromAngle(0), Float2Vector(0, 1));
    const Float2Vector quarter = Float2Vector::FromAngle(std::numbers::pi_v<float> / 2);
    EXPECT_EQ(quarter.X, 1.0f);
    // The cosine is taken in double and then narrowed. Pi/2 as a float is slightly too large, so Y
    // comes out as a tiny negative number rather than 0.
    EXPECT_TRUE(SameBits(quarter.Y, static_cast<float>(std::cos(static_cast<double>(std::numbers::pi_v<float> / 2)))));
    EXPECT_NEAR(quarter.Y, -4.371139e-8f, 1e-13f);
}

TEST(Float2Vector, ClampTestsTheMinimumFirst) {
    EXPECT_EQ(Float2Vector(5, -1).Clamp(0, 0, 2, 2), Float2Vector(2, 0));
    EXPECT_EQ(Float2Vector(1, 1).Clamp(0, 0, 2, 2), Float2Vector(1, 1));
    // With the minimum 3 above the maximum 1, the order of the tests shows: 2 is below 3 and
    // returns 3 at once, while 5 passes that test and is cut to 1.
    EXPECT_EQ(Float2Vector::Clamp(2, 3, 1), 3.0f);
    EXPECT_EQ(Float2Vector::Clamp(5, 3, 1), 1.0f);
    EXPECT_EQ(Float2Vector(2, 5).Clamp(3, 3, 1, 1), Float2Vector(3, 1));
}

TEST(Float2Vector, MaxAndMinPropagateNaNAndOrderZeros) {
    EXPECT_EQ(Float2Vector::Max(Float2Vector(1, 5), Float2Vector(3, 2)), Float2Vector(3, 5));
    EXPECT_EQ(Float2Vector::Min(Float2Vector(1, 5), Float2Vector(3, 2)), Float2Vector(1, 2));
    // Both argument orders are needed, since a plain a > b ? a : b returns b whenever either one
    // is NaN.
    for (auto [a, b] : {std::pair{kNaN, 1.0f}, std::pair{1.0f, kNaN}}) {
        EXPECT_TRUE(std::isnan(Float2Vector::Max(Float2Vector(a, 0), Float2Vector(b, 0)).X));
        EXPECT_TRUE(std::isnan(Float2Vector::Min(Float2Vector(a, 0), Float2Vector(b, 0)).X));
    }
    for (auto [a, b] : {std::pair{0.0f, -0.0f}, std::pair{-0.0f, 0.0f}}) {
        EXPECT_TRUE(SameBits(Float2Vector::Max(Float2Vector(a, 0), Float2Vector(b, 0)).X, 0.0f));
        EXPECT_TRUE(SameBits(Float2Vector::Min(Float2Vector(a, 0), Float2Vector(b, 0)).X, -0.0f));
    }
}

TEST(Float2Vector, WithinEpsilonIsStrict) {
    // A difference equal to the epsilon is already outside, and both components must lie within
    // it.
    EXPECT_FALSE(Float2Vector::WithinEpsilon(Float2Vector(0, 0), Float2Vector(0.1f, 0), 0.1f));
    EXPECT_TRUE(Float2Vector::WithinEpsilon(Float2Vector(0, 0), Float2Vector(0.05f, -0.05f), 0.1f));
    EXPECT_FALSE(Float2Vector::WithinEpsilon(Float2Vector(0, 0), Float2Vector(0, 0.2f), 0.1f));
}

TEST(Float2Vector, RoundAndSign) {
    // Halves go to the even neighbour: 2.5 gives 2 but 3.5 gives 4.
    EXPECT_EQ(Float2Vector(2.5f, -2.5f).Round(), Float2Vector(2, -2));
    EXPECT_EQ(Float2Vector(3.5f, 1.4f).Round(), Float2Vector(4, 1));
    EXPECT_EQ(Float2Vector(-7.25f, 0).Sign(), Float2Vector(-1, 0));
    EXPECT_EQ(Float2Vector(1e-30f, kInf).Sign(), Float2Vector(1, 1));
    // NaN has no sign and gives 0 instead of spreading.
    EXPECT_EQ(Float2Vector(kNaN, -0.0f).Sign(), Float2Vector(0, 0));
}

TEST(Float2Vector, TextReadsBackToTheSameFloats) {
    EXPECT_EQ(Float2Vector(1.5f, -2).ToString(), "1.5,-2");
    // The values include the largest float, the smallest normal one and a denormal, where too few
    // printed digits would show first.
    for (Float2Vector v : {Float2Vector(0.1f, 1e20f), Float2Vector(-3.4028235e38f, 1.17549435e-38f),
                           Float2Vector(1.0f / 3.0f, 7e-45f)}) {
        std::string text = v.ToString();
        std::size_t comma = text.find(',');
        ASSERT_NE(comma, std::string::npos) << text;
        // None of the samples is 0, so a failed parse, which leaves the 0 in place, shows up as a
        // mismatch.
        float x = 0, y = 0;
        std::from_chars(text.data(), text.data() + comma, x);
        std::from_chars(text.data() + comma + 1, text.data() + text.size(), y);
        EXPECT_TRUE(SameBits(x, v.X)) << text;
        EXPECT_TRUE(SameBits(y, v.Y)) << text;
    }
}

} // namespace Float2VectorTests
} // namespace Veltor
