/*
 * Holds the Int2Pair operations that need the full Float2Vector and IntRect types, the integer
 * square root or text formatting.
 */
#include "Veltor.Game/Primitives/Int2Pair.h"

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntegerMath.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor {

namespace {

int32_t AbsComponent(int32_t v, Int2Pair p) {
    // Under -fwrapv, negating the smallest int32 gives itself, so the result would stay negative.
    if (v == std::numeric_limits<int32_t>::min())
        throw OverflowError(fmt::format("The absolute value of ({}, {}) does not fit in int32.", p.X, p.Y));
    return v < 0 ? -v : v;
}

} // namespace

Float2Vector Int2Pair::ToFloat2Vector() const { return Float2Vector(*this); }

Int2Pair Int2Pair::Abs() const {
    int32_t x = AbsComponent(X, *this);
    return {x, AbsComponent(Y, *this)};
}

int32_t Int2Pair::Length() const { return IntegerSqrt(LengthSquared(), SqrtRounding::Floor); }

Int2Pair Int2Pair::Clamp(const IntRect& r) const {
    // With low 0 and high -5, a v of 3 passes the first step as 3 and leaves the second as -5.
    auto clamp = [](int32_t v, int32_t low, int32_t high) {
        int32_t atLeast = v > low ? v : low;
        return atLeast < high ? atLeast : high;
    };
    return {clamp(X, r.X, r.Right()), clamp(Y, r.Y, r.Bottom())};
}

std::string Int2Pair::ToString() const { return fmt::format("{},{}", X, Y); }

} // namespace Veltor
