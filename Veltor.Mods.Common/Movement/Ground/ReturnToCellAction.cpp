/*
 * Separates the cell the entity occupies from the place where it is seen. OnFirstRun queues a fall
 * if one is needed; Tick then chooses the slot, records the location and queues the children that
 * bring the visible position after it. The centre is read again in Tick because the fall may have
 * changed it.
 */
#include "Veltor.Mods.Common/Movement/Ground/ReturnToCellAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/Ground/FallToGroundAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRulesConfig.h"

namespace Veltor::Common {

ReturnToCellAction::ReturnToCellAction(SimEntity&, int32_t delayTicks, bool findFreeSlot)
    : delayTicks_(delayTicks), findFreeSlot_(findFreeSlot) {
    SetInterruptible(false);
}

const TypeInfo& ReturnToCellAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ReturnToCellAction>("ReturnToCellAction").Base<EntityAction>();
    return info;
}

void ReturnToCellAction::OnFirstRun(SimEntity& entity) {
    GroundMover& mover = GroundMover::Require(entity);
    centre_ = mover.CenterPosition();
    // Without a FallingComponent an entity above the ground is not dropped first; its slide starts
    // in the air.
    if (mover.Map().HeightAboveTerrain(centre_) > 0 && entity.GetOrDefault<FallingComponent>() != nullptr)
        QueueChild(std::make_shared<FallToGroundAction>(entity));
}

bool ReturnToCellAction::Tick(SimEntity& entity) {
    GroundMover& mover = GroundMover::Require(entity);
    // Where a fall ended, not where it began: the slide starts on the ground.
    centre_ = mover.CenterPosition();
    cell_ = mover.ToCell();
    slot_ = mover.ToSlot();
    if (findFreeSlot_) {
        if (mover.Rules().Config().SharesCells) {
            const SimEntity* self = &entity;
            // The filter leaves out the entity itself, so the slot it already holds does not count
            // as taken.
            slot_ = mover.Occupancy().FreeSlot(cell_, mover.ToSlot(),
                                               [self](const CellOccupant& o) { return o.Entity != self; });
        } else {
            slot_ = GroundMover::WholeCell;
        }
    }
    // Catches both a search that found nothing and a to-slot that was unset when no search was
    // asked for.
    if (slot_ == GroundMover::NoSlot) slot_ = mover.Map().Shape().DefaultSlot();
    // SetLocation also moves the centre to the slot, which is how the slide's end point is
    // obtained. The old centre is then put back; otherwise the entity would jump to the slot
    // before the slide began.
    mover.SetLocation(cell_, slot_);
    const Int3Position slotCentre = mover.CenterPosition();
    mover.SetCenterPosition(centre_);
    // The wait is queued ahead of the slide so that it runs first; a delay of zero or less adds
    // none.
    if (delayTicks_ >= 1) QueueChild(std::make_shared<WaitTicksAction>(delayTicks_, false));
    QueueChild(mover.LocalMove(entity, centre_, slotCentre));
    return true;
}

} // namespace Veltor::Common
