/*
 * Decides everything in OnFirstRun and queues at most one move as a child. The air mover is looked
 * up first, so an entity that has one never takes the ground branch, and only the ground branch
 * uses the subject.
 */
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Primitives/MtRandom.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& MoveAsideAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MoveAsideAction>("MoveAsideAction").Base<EntityAction>();
    return info;
}

void MoveAsideAction::OnFirstRun(SimEntity& entity) {
    if (AirMover* flyer = AirMover::Of(entity)) {
        FlyAside(entity, *flyer);
        return;
    }
    GroundMover* mover = GroundMover::Of(entity);
    // Without an active ground mover or a subject no child is queued, and the action simply ends.
    if (mover == nullptr || subject_ == nullptr || !mover->IsActive()) return;
    const std::optional<PackedCell> cell = mover->NearestFreeCell(subject_->Location(), {});
    if (!cell) return;
    QueueChild(mover->MoveTo(*cell, 0, nullptr, false, mover->Config().TargetLineColour));
}

// A flyer moves a short way in a random direction: the distance is drawn
// first, then one of 256 facings.
void MoveAsideAction::FlyAside(SimEntity& entity, AirMover& mover) {
    if (mover.Disabled() || mover.Paused() || mover.ForceModifierRequired()) return;
    if (!entity.World().Map()->Contains(mover.Location())) return;
    MtRandom& random = entity.World().SharedRandom();
    // Both draws advance the world's shared generator, so adding, dropping or swapping one changes
    // what every later user of it receives. The distance runs from 512 to 2047, half a cell to
    // just under two.
    const int32_t distance = random.Next(512, 2048);
    const int32_t facing = random.Next(256);
    // The offset starts along negative Y and is then rotated, so the distance sets its length and
    // the facing its direction.
    const Int3Offset offset = Int3Offset(0, -distance, 0).Rotate(IntRotation::FromFacing(facing));
    QueueChild(std::make_shared<MoveWithinRangeAction>(entity, CommandTarget::Position(mover.CenterPosition() + offset),
                                                       std::nullopt, mover.Config().TargetLineColour));
    // Given up only once the move is queued; a flyer turned away by the checks above keeps its
    // reservation.
    mover.ReleaseReservation();
}

// A child queued in OnFirstRun finishes before the first Tick, so by now the move is over.
bool MoveAsideAction::Tick(SimEntity&) { return true; }

} // namespace Veltor::Common
