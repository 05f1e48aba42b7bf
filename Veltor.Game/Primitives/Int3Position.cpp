/*
 * Interpolates between two points by mul / div, on a straight line or along an arc, and formats
 * points as text. The arc version takes the straight-line point and replaces only its Z.
 */
#include "Veltor.Game/Primitives/Int3Position.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

namespace {

int32_t LerpComponent(int32_t from, int32_t to, int64_t mul, int64_t div) {
    // The subtraction wraps in 32 bits before the cast; only the product is 64-bit.
    int64_t scaled = static_cast<int64_t>(to - from) * mul;
    // From 10 to 0 at 1 / 3, -10 / 3 truncates to -3 and gives 7.
    return from + static_cast<int32_t>(Divide(scaled, div));
}

} // namespace

Int3Position Int3Position::Lerp(Int3Position a, Int3Position b, int32_t mul, int32_t div) {
    return a + (b - a).Scale(mul).Divide(div);
}

Int3Position Int3Position::Lerp(Int3Position a, Int3Position b, int64_t mul, int64_t div) {
    if (div == 0) throw DivideByZeroError();
    return {LerpComponent(a.X, b.X, mul, div), LerpComponent(a.Y, b.Y, mul, div), LerpComponent(a.Z, b.Z, mul, div)};
}

Int3Position Int3Position::LerpQuadratic(Int3Position a, Int3Position b, TurnAngle pitch, int32_t mul, int32_t div) {
    // Runs first also because it raises for a div of 0, which JoinArcHeight must not receive.
    Int3Position p = Lerp(a, b, mul, div);
    if (pitch.Angle() == 0) return p;
    p.Z = Detail::JoinArcHeight(p.Z, b - a, pitch, mul, div, Detail::ArcHeightJoin::AddThenTruncate);
    return p;
}

std::string Int3Position::ToString() const { return fmt::format("{},{},{}", X, Y, Z); }

std::ostream& operator<<(std::ostream& out, const Int3Position& position) { return out << position.ToString(); }

} // namespace Veltor
