#pragma once

// Whether terrain of some types lies near a participant's entities: the
// base builder's water checks.

#include <cstdint>
#include <set>
#include <span>
#include <string>

namespace Veltor {
class GridMap;
class SimEntity;
}

namespace Veltor::Common {

// True when a cell within radius cells of one of the entities' cells has a
// terrain type named in terrainTypes. False for no entities, no types, or a
// map whose tile set names none of them.
bool AreaTest(const GridMap& map, std::span<SimEntity* const> around, int32_t radius,
              const std::set<std::string>& terrainTypes);

} // namespace Veltor::Common
