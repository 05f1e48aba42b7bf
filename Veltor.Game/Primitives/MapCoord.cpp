/*
 * Limits storage coordinates to a rectangle and writes them as text.
 */
#include "Veltor.Game/Primitives/MapCoord.h"

#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>

namespace Veltor {

// With X 5 and Width 10, U may reach 15; for a negative Width the far edge wins.
MapCoord MapCoord::Clamp(const IntRect& r) const noexcept {
    return {std::min(std::max(U, r.X), r.X + r.Width), std::min(std::max(V, r.Y), r.Y + r.Height)};
}

std::string MapCoord::ToString() const { return fmt::format("{},{}", U, V); }

std::ostream& operator<<(std::ostream& out, const MapCoord& coord) { return out << coord.ToString(); }

} // namespace Veltor
