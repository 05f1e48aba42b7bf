/*
 * Checks the three-component float vector: implicit widening from two-component types,
 * componentwise arithmetic, and equality, hash and text. Equality follows float comparison, so the
 * signs of zeros need a separate look at the sign bit.
 */
#include "Veltor.Game/Primitives/Float3Vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace Veltor {
namespace Float3VectorTests {

TEST(Float3Vector, ConversionsAndStatics) {
    // Copy initialisation compiles only while the constructor stays implicit; the missing Z
    // becomes 0.
    Float3Vector fromPair = Int2Pair(3, 4);
    EXPECT_EQ(fromPair, Float3Vector(3, 4, 0));
    Float3Vector fromVector = Float2Vector(1.5f, 2);
    EXPECT_EQ(fromVector, Float3Vector(1.5f, 2, 0));
    EXPECT_EQ(Float3Vector(Float2Vector(1, 2), 3), Float3Vector(1, 2, 3));
    EXPECT_EQ(Float3Vector(1, 2, 3).XY(), Float2Vector(1, 2));
    EXPECT_EQ(Float3Vector::Zero, Float3Vector(0, 0, 0));
    EXPECT_EQ(Float3Vector::One, Float3Vector(1, 1, 1));
}

TEST(Float3Vector, ArithmeticIsComponentwise) {
    const Float3Vector a(1, 2, 3), b(2, -4, 6);
    EXPECT_EQ(a + b, Float3Vector(3, -2, 9));
    EXPECT_EQ(a - b, Float3Vector(-1, 6, -3));
    EXPECT_EQ(a * b, Float3Vector(2, -8, 18));
    EXPECT_EQ(b / a, Float3Vector(2, -2, 2));
    EXPECT_EQ(a * 2.0f, Float3Vector(2, 4, 6));
    EXPECT_EQ(b / 2.0f, Float3Vector(1, -2, 3));
    EXPECT_EQ(Float3Vector::Lerp(a, b, 0.5f), Float3Vector(1.5f, -1, 4.5f));

    // Negation flips every sign bit, zeros included.
    const Float3Vector negated = -Float3Vector(0, -0.0f, 5);
    // Writing negation as 0 - v would give +0 for the first component, and == would not notice the
    // difference.
    EXPECT_TRUE(std::signbit(negated.X));
    EXPECT_FALSE(std::signbit(negated.Y));
    EXPECT_EQ(negated.Z, -5.0f);
}

TEST(Float3Vector, EqualityHashAndText) {
    EXPECT_EQ(Float3Vector(0, -0.0f, 1), Float3Vector(-0.0f, 0, 1));
    // Zeros of either sign compare equal, so they must also hash equal.
    EXPECT_EQ(Float3Vector(0, -0.0f, 1).GetHashCode(), Float3Vector(-0.0f, 0, 1).GetHashCode());
    const Float3Vector withNaN(1, 2, std::numeric_limits<float>::quiet_NaN());
    EXPECT_NE(withNaN, withNaN);
    // The component hashes are joined by XOR, so reordering the components keeps the hash.
    EXPECT_EQ(Float3Vector(1, 2, 3).GetHashCode(), FloatHashCode(1) ^ FloatHashCode(2) ^ FloatHashCode(3));
    EXPECT_EQ(Float3Vector(1, -2.25f, 0.1f).ToString(), "1,-2.25,0.1");
}

} // namespace Float3VectorTests
} // namespace Veltor
