/*
 * Drops an entity straight down in equal steps: the first run stores the ground height, a tick
 * subtracts the fall step from the centre, and the last run closes the gap that is left. Positions
 * are written through the ground mover when there is one, else through the fall positioner.
 */
#include "Veltor.Mods.Common/Movement/Ground/FallToGroundAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/FallListener.h"
#include "Veltor.Mods.Common/Movement/FallPositioner.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

// The fall positioner is looked up only when there is no ground mover, so at most one of the two
// pointers is set. This relies on positioner_ being declared before other_.
FallToGroundAction::FallToGroundAction(SimEntity& entity)
    : positioner_(GroundMover::Of(entity)),
      other_(positioner_ == nullptr ? entity.GetOrDefault<FallPositioner>() : nullptr) {
    const FallingComponent* falling = entity.GetOrDefault<FallingComponent>();
    fallStep_ = Int3Offset(0, 0, falling != nullptr ? falling->FallRate() : FallRateSettings().FallRate);
    SetInterruptible(false);
}

const TypeInfo& FallToGroundAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FallToGroundAction>("FallToGroundAction").Base<EntityAction>();
    return info;
}

void FallToGroundAction::OnFirstRun(SimEntity& entity) {
    const GridMap* map = positioner_ != nullptr ? &positioner_->Map() : entity.World().Map();
    if (map == nullptr) throw NullReferenceError("A falling entity's world has no map.");
    groundHeight_ = map->CellCentre(entity.Location()).Z;
    for (FallListener& l : entity.All<FallListener>()) l.FallStarted(entity);
}

bool FallToGroundAction::Tick(SimEntity& entity) {
    const Int3Position next = entity.CenterPosition() - fallStep_;
    // A step that would pass the ground is not taken. With ground height 0, centre 100 and a rate
    // of 40 the entity goes to 60, then 20, and ends there because -20 is below 0; OnLastRun
    // covers the last 20. A step that lands exactly on 0 is still taken.
    if (next.Z < groundHeight_) return true;
    if (positioner_ != nullptr)
        positioner_->SetCenterPosition(next);
    else if (other_ != nullptr)
        other_->SetFallPosition(entity, next);
    return false;
}

void FallToGroundAction::OnLastRun(SimEntity& entity) {
    const Int3Position centre = entity.CenterPosition();
    const Int3Position landed(centre.X, centre.Y, groundHeight_);
    if (positioner_ != nullptr)
        positioner_->SetPosition(landed);
    else if (other_ != nullptr)
        other_->SetFallPosition(entity, landed);
    // Runs after the position is set, so listeners find the entity already on the ground.
    for (FallListener& l : entity.All<FallListener>()) l.Landed(entity);
}

} // namespace Veltor::Common
