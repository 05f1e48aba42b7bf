/*
 * Sends an entity to a free cell through a child move queued on its first run.
 */
#include "Veltor.Mods.Common/Movement/Actions/MoveAsideAction.h"

#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& MoveAsideAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MoveAsideAction>("MoveAsideAction").Base<EntityAction>();
    return info;
}

void MoveAsideAction::OnFirstRun(SimEntity& entity) {
    GroundMover* mover = GroundMover::Of(entity);
    // Without an active ground mover or a subject nothing is queued, and the action simply ends.
    if (mover == nullptr || subject_ == nullptr || !mover->IsActive()) return;
    // The search starts from the subject's location, not the entity's own.
    const std::optional<PackedCell> cell = mover->NearestFreeCell(subject_->Location(), {});
    if (!cell) return;
    QueueChild(mover->MoveTo(*cell, 0, nullptr, false, mover->Config().TargetLineColour));
}

bool MoveAsideAction::Tick(SimEntity&) { return true; }

} // namespace Veltor::Common
