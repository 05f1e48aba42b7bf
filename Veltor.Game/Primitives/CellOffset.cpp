#include "Veltor.Game/Primitives/CellOffset.h"

#include "Veltor.Game/Primitives/IntegerMath.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

int32_t CellOffset::Length() const { return IntegerSqrt(LengthSquared(), SqrtRounding::Floor); }

std::string CellOffset::ToString() const { return fmt::format("{},{}", X, Y); }

std::ostream& operator<<(std::ostream& out, const CellOffset& offset) { return out << offset.ToString(); }

} // namespace Veltor
