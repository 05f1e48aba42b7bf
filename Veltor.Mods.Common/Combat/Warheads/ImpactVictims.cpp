/*
 * Two selection rules that differ for an entity target with a nonzero range: by kind returns just
 * that entity, by range searches the circle around it. The returned pointers do not own the
 * entities.
 */
#include "Veltor.Mods.Common/Combat/Warheads/ImpactVictims.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

std::vector<SimEntity*> VictimsByKind(SimulationWorld& world, const CommandTarget& target, WorldLength range) {
    if (target.Kind() == TargetKind::Entity) return {target.TargetEntity().get()};
    return world.FindEntitiesInCircle(target.CenterPosition(), range.Length);
}

std::vector<SimEntity*> VictimsByRange(SimulationWorld& world, const CommandTarget& target, WorldLength range) {
    // A zero range without an entity falls through to a circle search of radius 0.
    if (range.Length == 0 && target.TargetEntity() != nullptr) return {target.TargetEntity().get()};
    return world.FindEntitiesInCircle(target.CenterPosition(), range.Length);
}

} // namespace Veltor::Common
