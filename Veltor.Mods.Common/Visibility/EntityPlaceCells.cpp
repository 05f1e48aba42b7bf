/*
 * Answers where an entity counts as being and whether a viewer's visibility layer covers that
 * place. Mode 0 tests the occupied cells one by one, and the other modes test a single position.
 * The cell walk is shared: one caller collects every cell by always answering false, the other
 * stops at the first cell that passes. Callers settle the cases that need no sight test first,
 * then fetch the viewer's layer, which may be null, and run the place test on it.
 */
#include "Veltor.Mods.Common/Visibility/EntityPlaceCells.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Simulation/Visibility/VisibilityLayer.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponent.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"

namespace Veltor::Common {

namespace {

// Calls f with each occupied cell until it answers true: the footprint
// component's cells, else the descriptor's footprint at the location, else
// the location cell alone.
template <class F>
bool AnyPlaceCell(const SimEntity& entity, F&& f) {
    if (const auto* footprint = entity.GetOrDefault<FootprintComponent>();
        footprint != nullptr && !footprint->OccupiedCells().empty()) {
        for (const auto& [cell, slot] : footprint->OccupiedCells())
            if (f(cell)) return true;
        // Cells were present and none passed, so the answer is final: the descriptor and the
        // location are not tried as well.
        return false;
    }
    const EntityDescriptor* descriptor = entity.Descriptor();
    const auto* config = descriptor == nullptr ? nullptr : descriptor->GetConfigOrDefault<FootprintComponentConfig>();
    if (config != nullptr) {
        // Tells a footprint that yields no cells, which falls through to the location cell, from
        // one whose cells all failed, which answers false.
        bool any = false;
        bool hit = false;
        for (PackedCell cell : EnumerateOccupiedFootprintCells(*config, entity.Location())) {
            any = true;
            if (f(cell)) {
                hit = true;
                break;
            }
        }
        if (any) return hit;
    }
    return f(entity.Location());
}

} // namespace

std::vector<MapCoord> EntityPlaceCells(const SimEntity& entity) {
    const GridMap& map = *entity.World().Map();
    std::vector<MapCoord> cells;
    AnyPlaceCell(entity, [&](PackedCell cell) {
        cells.push_back(cell.ToMapCoord(map));
        return false;
    });
    return cells;
}

Int3Position SightTestPosition(const SimEntity& entity, int32_t mode) {
    Int3Position centre = entity.CenterPosition();
    // For mode 2 a centre at Z 1500 that is 600 above the terrain gives Z 900; X and Y stay as
    // they are.
    if (mode != 2) return centre;
    const int32_t above = entity.World().Map()->HeightAboveTerrain(centre);
    return {centre.X, centre.Y, centre.Z - above};
}

bool PlaceSeenBy(const SimEntity& entity, int32_t mode, const VisibilityLayer& layer, bool visible) {
    if (mode == 0) {
        // Asked for every drawn entity each frame: walk the cells in place.
        const GridMap& map = *entity.World().Map();
        // One passing cell is enough: a building with a single visible corner counts as seen.
        return AnyPlaceCell(entity, [&](PackedCell cell) {
            const MapCoord mc = cell.ToMapCoord(map);
            return visible ? layer.IsVisible(mc) : layer.IsExplored(mc);
        });
    }
    Int3Position at = SightTestPosition(entity, mode);
    return visible ? layer.IsVisible(at) : layer.IsExplored(at);
}

bool ShownWithoutSightTest(const SimEntity& entity, const ParticipantObject* viewer, int32_t alwaysVisibleStances) {
    if (viewer == nullptr) return true;
    const ParticipantObject* owner = entity.Owner();
    if (owner == nullptr) return false;
    const auto stance = static_cast<int32_t>(owner->StanceToward(viewer));
    // With mask 5, stance 4 leaves 4 & ~5 = 0 and skips the test, while stance 2 leaves 2 and must
    // take it.
    return (stance & ~alwaysVisibleStances) == 0;
}

const VisibilityLayer* ViewerLayer(const ParticipantObject& viewer) {
    SimEntity* own = viewer.ParticipantEntity();
    // The pointer is borrowed from the participant's entity, so it should be fetched anew for each
    // test rather than kept.
    return own == nullptr || own->Destroyed() ? nullptr : own->GetOrDefault<VisibilityLayer>();
}

} // namespace Veltor::Common
