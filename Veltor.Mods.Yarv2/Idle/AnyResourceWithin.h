#pragma once

// Whether any cell within the radius (in cells, the map's circle around the
// cell, playable cells only) holds a resource of one of the kinds.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {
class ResourceField;
}

namespace Veltor::Yarv2 {

// False without a map or a field; a negative radius holds no cell, and one
// beyond the grid's ring table is cut to it.
bool AnyResourceWithin(const SimulationWorld& world, const Common::ResourceField* field, PackedCell cell,
                       const std::vector<std::string>& types, int32_t radius);
// The radius cut to what the map's circle query takes (0 .. its ring table).
int32_t CircleRadiusOnMap(const SimulationWorld& world, int32_t radius);
// The kind is among the types.
bool IsResourceTypeOf(const std::vector<std::string>& types, const std::string& kind);

} // namespace Veltor::Yarv2
