/*
 * Ends on its first tick whatever happens: when the guards pass, it appends at most one move, and
 * that move does the travelling.
 */
#include "Veltor.Mods.Common/Movement/Ground/StepAsideAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& StepAsideAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StepAsideAction>("StepAsideAction").Base<EntityAction>();
    return info;
}

bool StepAsideAction::Tick(SimEntity& entity) {
    GroundMover* mover = GroundMover::Of(entity);
    if (mover == nullptr || !mover->IsActive() || reference_ == nullptr || !reference_->InWorld()) return true;
    // Idle apart from this action: nothing else is queued behind it.
    if (NextAction() != nullptr) return true;
    const PackedCell around = reference_->Location();
    // The search starts at distance 1, which leaves out the reference's own cell, and stops at 3;
    // if no cell passes both tests, nothing is appended and the entity stays put.
    for (PackedCell cell : mover->Map().CellsInAnnulus(around, 1, SearchRange, false)) {
        if (cell == mover->FromCell() || !mover->CanEnterCell(cell, nullptr, 3) || !mover->CanStayInCell(cell))
            continue;
        entity.AppendAction(mover->MoveTo(cell, 0, nullptr, false, mover->Config().TargetLineColour));
        break;
    }
    return true;
}

} // namespace Veltor::Common
