/*
 * Compares the cell the entity stands in with the target's cell, by X and Y alone. A terrain
 * target that names a cell is compared directly; other targets are turned into a cell from their
 * centre position, which needs a map.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/CellReach.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Tesk {

bool CellReach::CanActOn(const SimEntity& entity, const CommandTarget& target) const {
    if (entity.Position() == nullptr) return false;
    const PackedCell here = entity.Location();
    switch (target.Kind()) {
    case TargetKind::Terrain:
        if (target.Cell()) return target.Cell()->X() == here.X() && target.Cell()->Y() == here.Y();
        // A terrain target without a cell of its own is judged by its centre position, like an
        // entity.
        [[fallthrough]];
    case TargetKind::Entity:
    case TargetKind::FrozenImage: {
        const GridMap* map = entity.World().Map();
        if (map == nullptr) return false;
        const PackedCell cell = map->CellOfPosition(target.CenterPosition());
        return cell.X() == here.X() && cell.Y() == here.Y();
    }
    default: return false;
    }
}

const TypeInfo& CellReach::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellReach>("CellReach").Interface<ReachComponent>();
    return info;
}

} // namespace Veltor::Tesk
