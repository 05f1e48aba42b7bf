/*
 * Picks a produced unit's move to a rally cell by asking for its ground mover first and its air
 * mover second, so a unit with both goes by ground.
 */
#include "Veltor.Mods.Common/Production/Delivery/RallyCellMove.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

std::shared_ptr<EntityAction> RallyCellMove(SimEntity& unit, PackedCell cell, int32_t rangeCells,
                                            std::optional<ArgbColor> lineColour) {
    if (GroundMover* ground = GroundMover::Of(unit)) return ground->MoveTo(cell, rangeCells, nullptr, true, lineColour);
    if (AirMover* air = AirMover::Of(unit)) return air->MoveWithinRangeOfCell(unit, cell, rangeCells, lineColour);
    return nullptr;
}

// Tests the same two movers as RallyCellMove, so a mover kind added to one must be added to the
// other, or this answer no longer tells whether a move can be made.
bool HasRallyMover(const SimEntity& unit) noexcept {
    return GroundMover::Of(unit) != nullptr || AirMover::Of(unit) != nullptr;
}

} // namespace Veltor::Common
