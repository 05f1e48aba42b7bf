/*
 * Formats a cell's storage coordinates as column, comma, row, and streams that same text.
 */
#include "Veltor.Game/Map/MapCoord.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

std::string MapCoord::ToString() const { return fmt::format("{},{}", U, V); }

std::ostream& operator<<(std::ostream& out, const MapCoord& coord) { return out << coord.ToString(); }

} // namespace Veltor
