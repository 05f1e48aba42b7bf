#include "Veltor.Game/Primitives/Int3Offset.h"

#include "Veltor.Game/Primitives/Int4x4.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/IntegerMath.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <limits>
#include <ostream>

namespace Veltor {

namespace {

__extension__ using Int128 = __int128;

// The height products are bounded as the 96-bit decimal arithmetic they were
// first written in, so that every build refuses the same arcs.
constexpr Int128 kProductLimit = (Int128(1) << 96) - 1;

} // namespace

Int3Offset Int3Offset::FromRandomSamples(MtRandom& random, int32_t samples) {
    // Two statements: X must be drawn before Y.
    int32_t x = WorldLength::FromRandomSamples(random, samples).Length;
    int32_t y = WorldLength::FromRandomSamples(random, samples).Length;
    return {x, y, 0};
}

int32_t Int3Offset::Length() const { return static_cast<int32_t>(IntegerSqrt64(LengthSquared())); }

int32_t Int3Offset::HorizontalLength() const { return static_cast<int32_t>(IntegerSqrt64(HorizontalLengthSquared())); }

int32_t Int3Offset::VerticalLength() const { return static_cast<int32_t>(IntegerSqrt64(VerticalLengthSquared())); }

TurnAngle Int3Offset::Yaw() const {
    if (LengthSquared() == 0) return TurnAngle::Zero;
    return TurnAngle::ArcTan(-Y, X) - TurnAngle(256);
}

Int3Offset Int3Offset::Lerp(Int3Offset a, Int3Offset b, int32_t mul, int32_t div) {
    return a + (b - a).Scale(mul).Divide(div);
}

Int3Offset Int3Offset::LerpQuadratic(Int3Offset a, Int3Offset b, TurnAngle pitch, int32_t mul, int32_t div) {
    Int3Offset p = Lerp(a, b, mul, div);
    if (pitch.Angle() == 0) return p;
    p.Z = Detail::JoinArcHeight(p.Z, b - a, pitch, mul, div, Detail::ArcHeightJoin::TruncateThenAdd);
    return p;
}

Int3Offset Int3Offset::Rotate(const IntRotation& rotation) const { return Rotate(rotation.AsMatrix()); }

Int3Offset Int3Offset::Rotate(const Int4x4& m) const {
    const int64_t x = X, y = Y, z = Z;
    const int64_t scale = m[15];
    auto component = [&](std::size_t column) {
        int64_t sum = m[column] * x + m[column + 4] * y + m[column + 8] * z;
        return static_cast<int32_t>(Veltor::Divide(sum, scale));
    };
    // X, then Y, then Z: the first failing component decides the error.
    int32_t rx = component(0);
    int32_t ry = component(1);
    return {rx, ry, component(2)};
}

std::string Int3Offset::ToString() const { return fmt::format("{},{},{}", X, Y, Z); }

std::ostream& operator<<(std::ostream& out, const Int3Offset& offset) { return out << offset.ToString(); }

int32_t Detail::JoinArcHeight(int32_t z, Int3Offset span, TurnAngle pitch, int32_t mul, int32_t div,
                              ArcHeightJoin join) {
    int32_t length = span.Length();
    int32_t tangent = pitch.Tan();
    int32_t remaining = div - mul;
    auto fail = [&] {
        throw OverflowError(
            fmt::format("The arc height overflows: length {}, tangent {}, mul {}, div {}", length, tangent, mul, div));
    };
    // Each product is checked before the next, in this order.
    Int128 numerator = Int128(length) * tangent;
    for (int32_t factor : {mul, remaining}) {
        if (numerator > kProductLimit || numerator < -kProductLimit) fail();
        numerator *= factor;
    }
    if (numerator > kProductLimit || numerator < -kProductLimit) fail();

    // Exact for every div: where 1024 * div * div fits int32 (|div| <= 1448)
    // this is that value, and beyond it the arc stays right instead of
    // wrapping. Always positive, as div is not 0.
    Int128 denominator = Int128(1024) * div * div;

    constexpr Int128 lowest = std::numeric_limits<int32_t>::min();
    constexpr Int128 highest = std::numeric_limits<int32_t>::max();
    if (join == ArcHeightJoin::AddThenTruncate) {
        // Truncating the exact sum and then clamping gives the same as
        // clamping it and then truncating, since both bounds are integers.
        Int128 sum = (Int128(z) * denominator + numerator) / denominator;
        return static_cast<int32_t>(sum < lowest ? lowest : sum > highest ? highest : sum);
    }
    Int128 height = numerator / denominator;
    if (height < lowest || height > highest)
        throw OverflowError(fmt::format("The arc height does not fit an int32: length {}, tangent {}, mul {}, div {}",
                                        length, tangent, mul, div));
    return z + static_cast<int32_t>(height);
}

} // namespace Veltor
