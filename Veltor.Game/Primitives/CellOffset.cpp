/*
 * Carries the out-of-line operations of an offset, where clamping borrows the Int2Pair rules and
 * streaming writes just what ToString returns.
 */
#include "Veltor.Game/Primitives/CellOffset.h"

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/IntegerMath.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

// The root is floored, so (3, 4) gives 5 and (1, 1) gives 1.
int32_t CellOffset::Length() const { return IntegerSqrt(LengthSquared(), SqrtRounding::Floor); }

CellOffset CellOffset::Clamp(const IntRect& r) const noexcept {
    // The same bounds as an Int2Pair clamped to a user-interface rectangle.
    Int2Pair clamped = Int2Pair(X, Y).Clamp(r);
    return {clamped.X, clamped.Y};
}

std::string CellOffset::ToString() const { return fmt::format("{},{}", X, Y); }

std::ostream& operator<<(std::ostream& out, const CellOffset& offset) { return out << offset.ToString(); }

} // namespace Veltor
