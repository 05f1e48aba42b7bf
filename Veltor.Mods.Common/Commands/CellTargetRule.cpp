/*
 * Accepts a terrain target whose centre falls in a map cell while the force modifier is held.
 */
#include "Veltor.Mods.Common/Commands/CellTargetRule.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"

namespace Veltor::Common {

// The base is initialised before cursor_, so cursor may be moved only in the second initialiser.
CellTargetRule::CellTargetRule(std::string commandName, int32_t priority, std::string cursor)
    : CommandTargetRule(std::move(commandName), priority, cursor, true, true), cursor_(std::move(cursor)) {}

bool CellTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                               std::string& pointer) {
    if (target.Kind() != TargetKind::Terrain) return false;
    const GridMap* map = subject.World().Map();
    if (map == nullptr || !map->Contains(map->CellOfPosition(target.CenterPosition()))) return false;
    // Pointer and queue flag are set even when the missing force modifier then refuses the target.
    pointer = cursor_;
    SetQueued((modifiers & QueueModifier) != 0);
    return (modifiers & ForceModifier) != 0;
}

} // namespace Veltor::Common
