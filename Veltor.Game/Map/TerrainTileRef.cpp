/*
 * Formats tiles as text; streaming uses ToString, where fmt prints the uint8_t index as a number.
 */
#include "Veltor.Game/Map/TerrainTileRef.h"

#include <fmt/format.h>

#include <ostream>

namespace Veltor {

std::string TerrainTileRef::ToString() const { return fmt::format("{},{}", TemplateId, TileIndex); }

std::ostream& operator<<(std::ostream& out, const TerrainTileRef& tile) { return out << tile.ToString(); }

} // namespace Veltor
