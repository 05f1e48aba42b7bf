/*
 * Decides whether a point on the ground may be given to the jump command, and supplies the command
 * name, priority and cursor that go with it.
 */
#include "Veltor.Mods.Yarv2/Relocation/JumpCellRule.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Yarv2/Relocation/PendingCellMoveConfig.h"

#include <string>

namespace Veltor::Yarv2 {

JumpCellRule::JumpCellRule()
    : CommandTargetRule(std::string(PendingCellMoveConfig::JumpCommand), RulePriority, std::string(Cursor), true,
                        true) {}

bool JumpCellRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                             std::string& pointer) {
    if (target.Kind() != TargetKind::Terrain) return false;
    const GridMap* map = subject.World().Map();
    if (map == nullptr) throw NullReferenceError("The jump command needs a world with a map.");
    // The position is first turned into its cell, so the map's edge is judged by whole cells.
    if (!map->Contains(map->CellOfPosition(target.CenterPosition()))) return false;
    // Reached only for an accepted target: a refusal leaves both the queued flag and the caller's
    // pointer text as they were.
    SetQueued((modifiers & QueueModifier) != 0);
    pointer = Pointer();
    return true;
}

} // namespace Veltor::Yarv2
