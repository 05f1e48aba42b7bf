/*
 * Searches the map's cells around a center for a listed resource kind and stops at the first
 * match.
 */
#include "Veltor.Mods.Yarv2/Idle/AnyResourceWithin.h"

#include "Veltor.Game/Map/AnnulusCells.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"

#include <algorithm>

namespace Veltor::Yarv2 {

// An empty kind never matches, even if the list itself holds an empty string.
bool IsResourceTypeOf(const std::vector<std::string>& types, const std::string& kind) {
    return !kind.empty() && std::find(types.begin(), types.end(), kind) != types.end();
}

// Without a map the radius comes back unchanged, even a negative one.
int32_t CircleRadiusOnMap(const SimulationWorld& world, int32_t radius) {
    const GridMap* map = world.Map();
    if (map == nullptr) return radius;
    return std::clamp(radius, 0, map->Shape().MaximumRange());
}

bool AnyResourceWithin(const SimulationWorld& world, const Common::ResourceField* field, PackedCell cell,
                       const std::vector<std::string>& types, int32_t radius) {
    const GridMap* map = world.Map();
    // The negative radius must be caught before the clamp, which would raise it to 0 and so still
    // search a circle.
    if (map == nullptr || field == nullptr || radius < 0) return false;
    for (PackedCell c : map->CellsInRange(cell, CircleRadiusOnMap(world, radius), false))
        if (IsResourceTypeOf(types, field->GetResource(c).KindName)) return true;
    return false;
}

} // namespace Veltor::Yarv2
