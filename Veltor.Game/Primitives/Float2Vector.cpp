/*
 * Holds the vector operations that need the math library, number conversion or formatting;
 * components are handled independently, so the maximum of (1, 5) and (3, 2) is (3, 5), which is
 * neither operand.
 */
#include "Veltor.Game/Primitives/Float2Vector.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <fmt/format.h>

#include <cmath>

namespace Veltor {

namespace {

// NaN wins; of two zeros the positive one is the maximum.
float MaxOf(float a, float b) {
    // NaN differs from everything, itself included, so it lands here. If only b is NaN the
    // comparison below is false and b is returned.
    if (a != b) {
        if (std::isnan(a)) return a;
        return b < a ? a : b;
    }
    // Equal operands can differ only in the sign of zero, so the sign bit picks between them.
    return std::signbit(b) ? a : b;
}

float MinOf(float a, float b) {
    if (a != b) {
        if (std::isnan(a)) return a;
        return a < b ? a : b;
    }
    return std::signbit(a) ? a : b;
}

float SignOf(float v) { return static_cast<float>((v > 0) - (v < 0)); }

} // namespace

float Float2Vector::Length() const { return std::sqrt(LengthSquared()); }

Float2Vector Float2Vector::FromAngle(float angle) {
    double a = angle;
    return {static_cast<float>(std::sin(a)), static_cast<float>(std::cos(a))};
}

Float2Vector Float2Vector::Max(Float2Vector a, Float2Vector b) { return {MaxOf(a.X, b.X), MaxOf(a.Y, b.Y)}; }

Float2Vector Float2Vector::Min(Float2Vector a, Float2Vector b) { return {MinOf(a.X, b.X), MinOf(a.Y, b.Y)}; }

bool Float2Vector::WithinEpsilon(Float2Vector a, Float2Vector b, float e) {
    // A NaN difference fails the test, so two equal infinities are not within any epsilon; nor is
    // anything when e is 0.
    return std::fabs(a.X - b.X) < e && std::fabs(a.Y - b.Y) < e;
}

Int2Pair Float2Vector::ToInt2Pair() const { return {SaturatingCast<int32_t>(X), SaturatingCast<int32_t>(Y)}; }

Float2Vector Float2Vector::Round() const {
    return {static_cast<float>(RoundHalfEven(static_cast<double>(X))),
            static_cast<float>(RoundHalfEven(static_cast<double>(Y)))};
}

Float2Vector Float2Vector::Sign() const { return {SignOf(X), SignOf(Y)}; }

std::string Float2Vector::ToString() const { return fmt::format("{},{}", X, Y); }

} // namespace Veltor
