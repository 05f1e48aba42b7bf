#include "Veltor.Mods.Common/Movement/Air/AirMoveTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

namespace Veltor::Common {

std::string_view AirMoveTargeter::CommandName() const {
    return lands_ ? AirMover::LandCommand : AirMover::MoveCommand;
}

bool AirMoveTargeter::CanTarget(const SimEntity&, const CommandTarget& target, int32_t modifiers,
                                std::string& cursor) {
    if (target.Kind() != TargetKind::Terrain) return false;
    const bool forcing = (modifiers & ForceModifier) != 0;
    if (mover_.ForceModifierRequired() && !forcing) return false;
    const AirMoverConfig& config = mover_.Config();
    const GridMap& map = mover_.Map();
    // Orders beyond the edge fly to the nearest cell on the map.
    const PackedCell cell = map.ClampCell(map.CellOfPosition(target.CenterPosition()));
    lands_ = forcing && config.ForceLandOnModifier && mover_.CanLandOnCell(cell, nullptr, false);
    const bool blocked = !config.MoveIntoUnexplored && !mover_.IsExploredByOwner(cell);
    cursor = blocked ? config.BlockedCursor : config.Cursor;
    return true;
}

} // namespace Veltor::Common
