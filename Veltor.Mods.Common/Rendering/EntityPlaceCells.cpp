/*
 * Decides where an entity counts as standing for sight tests and whether a visibility layer shows
 * it there. Mode 0 goes by map cells, the other modes by one point taken from the centre. Whether
 * the test is needed at all, and which layer to ask, are settled by separate helpers; nothing here
 * keeps state.
 */
#include "Veltor.Mods.Common/Rendering/EntityPlaceCells.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/VisibilityLayer.h"
#include "Veltor.Mods.Common/Components/FootprintComponent.h"

namespace Veltor::Common {

// A missing footprint and one with no occupied cells both fall back to the location, so the list
// is never empty.
std::vector<MapCoord> EntityPlaceCells(const SimEntity& entity) {
    const GridMap& map = *entity.World().Map();
    std::vector<MapCoord> cells;
    if (const auto* footprint = entity.GetOrDefault<FootprintComponent>(); footprint != nullptr) {
        for (const auto& [cell, slot] : footprint->OccupiedCells()) cells.push_back(cell.ToMapCoord(map));
        if (!cells.empty()) return cells;
    }
    cells.push_back(entity.Location().ToMapCoord(map));
    return cells;
}

// Mode 2 drops the centre to the ground: Z 700 with 200 above the terrain gives Z 500.
Int3Position SightTestPosition(const SimEntity& entity, int32_t mode) {
    Int3Position centre = entity.CenterPosition();
    if (mode != 2) return centre;
    const int32_t above = entity.World().Map()->HeightAboveTerrain(centre);
    return {centre.X, centre.Y, centre.Z - above};
}

// In mode 0 one seen cell is enough. With visible false the question is explored ground instead.
bool PlaceSeenBy(const SimEntity& entity, int32_t mode, const VisibilityLayer& layer, bool visible) {
    if (mode == 0) {
        // Asked for every drawn entity each frame: walk the cells in place.
        const GridMap& map = *entity.World().Map();
        auto seen = [&](PackedCell cell) {
            const MapCoord mc = cell.ToMapCoord(map);
            return visible ? layer.IsVisible(mc) : layer.IsExplored(mc);
        };
        if (const auto* footprint = entity.GetOrDefault<FootprintComponent>();
            footprint != nullptr && !footprint->OccupiedCells().empty()) {
            for (const auto& [cell, slot] : footprint->OccupiedCells())
                if (seen(cell)) return true;
            return false;
        }
        return seen(entity.Location());
    }
    Int3Position at = SightTestPosition(entity, mode);
    return visible ? layer.IsVisible(at) : layer.IsExplored(at);
}

// The stance bits must lie wholly inside the mask: with mask 3, stance 2 passes (2 & ~3 is 0) and
// stance 4 does not. False means the sight test still decides, as it does for an ownerless entity.
bool ShownWithoutSightTest(const SimEntity& entity, const ParticipantObject* viewer, int32_t alwaysVisibleStances) {
    if (viewer == nullptr) return true;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    const auto stance = static_cast<int32_t>(owner->StanceToward(viewer));
    return (stance & ~alwaysVisibleStances) == 0;
}

// Null when the viewer has no entity or its entity carries no layer, so callers must check.
const VisibilityLayer* ViewerLayer(const ParticipantObject& viewer) {
    SimEntity* own = viewer.ParticipantEntity();
    return own == nullptr ? nullptr : own->GetOrDefault<VisibilityLayer>();
}

} // namespace Veltor::Common
