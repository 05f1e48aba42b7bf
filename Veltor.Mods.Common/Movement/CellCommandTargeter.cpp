/*
 * Narrows a target down step by step: terrain first, then a cell on the map, then the modifier
 * bit.
 */
#include "Veltor.Mods.Common/Movement/CellCommandTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

namespace Veltor::Common {

CellCommandTargeter::CellCommandTargeter(std::string commandName, std::string cursor, const GridMap& map)
    : CommandTargetRule(std::move(commandName), TargeterPriority, std::move(cursor), true, true), map_(map) {}

bool CellCommandTargeter::CanTarget(const SimEntity&, const CommandTarget& target, int32_t& modifiers,
                                    std::string& cursor) {
    if (target.Kind() != TargetKind::Terrain) return false;
    if (!map_.Contains(map_.CellOfPosition(target.CenterPosition()))) return false;
    // Cursor and queued flag are set before the verdict, so they change even when the missing lay
    // modifier makes the result false.
    cursor = Pointer();
    SetQueued((modifiers & QueueModifier) != 0);
    return (modifiers & LayModifier) != 0;
}

} // namespace Veltor::Common
