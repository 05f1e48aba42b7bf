/*
 * Decides whether a point on the ground can be ordered to and whether the order is a move or a
 * landing. CanTarget works from the mover's configuration and map and leaves its choice in lands_
 * and in the command name, which AirMover::IssueCommand reads from this same object afterwards.
 */
#include "Veltor.Mods.Common/Movement/Air/AirMoveTargeter.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/MoveEntityTargetTest.h"
#include "Veltor.Mods.Common/Orders/AllowDenyAggregate.h"

namespace Veltor::Common {

AirMoveTargeter::AirMoveTargeter(const AirMover& mover)
    : CommandTargetRule(std::string(AirMover::MoveCommand), MovePriority, std::string(), true, true), mover_(mover) {}

bool AirMoveTargeter::CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                                std::string& cursor) {
    if (target.Kind() != TargetKind::Terrain) return false;
    const bool forcing = (modifiers & ForceAltModifier) != 0;
    if (mover_.ForceModifierRequired() && !forcing) return false;
    const AirMoverConfig& config = mover_.Config();
    const GridMap& map = mover_.Map();
    const PackedCell cell = map.CellOfPosition(target.CenterPosition());
    const bool onMap = map.Contains(cell);
    // The null and false arguments make terrain count and let idle allied movers pass as no
    // obstacle.
    lands_ = forcing && config.ForceLandOnModifier && onMap && mover_.CanLandOnCell(cell, nullptr, false);
    SetCommandName(std::string(lands_ ? AirMover::LandCommand : AirMover::MoveCommand));
    SetQueued((modifiers & QueueModifier) != 0);
    // Blocked changes only the cursor. The rule still accepts the target, and
    // AirMover::ResolveCommand later clamps an off-map cell and turns down an unexplored one.
    const bool blocked = !onMap || !AllowDenyAggregate::Allows(self, MoveCommand()) ||
                         (!config.MoveIntoUnexplored && !mover_.IsExploredByOwner(cell));
    cursor = blocked ? config.BlockedCursor : config.Cursor;
    return true;
}

std::string_view AirMoveTargeter::MoveCommand() noexcept { return AirMover::MoveCommand; }

bool AirMoveTargeter::EntityTargetTest(const SimEntity& self, const CommandTarget& target, int32_t modifiers) {
    return MoveEntityTargetTest(self, target, modifiers);
}

} // namespace Veltor::Common
