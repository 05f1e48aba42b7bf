/*
 * Puts a ground mover back on a slot centre in stages: an optional fall run as a child, one tick
 * that claims the cell and slot, then a wait and a slide queued as actions of their own. The tick
 * reports done at once, so the visible motion belongs to the queued actions. centre_ carries the
 * point where the slide starts.
 */
#include "Veltor.Mods.Common/Movement/Actions/ReturnToCellAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/Actions/FallToGroundAction.h"
#include "Veltor.Mods.Common/Movement/Actions/WaitTicksAction.h"
#include "Veltor.Mods.Common/Movement/CellOccupancyMap.h"
#include "Veltor.Mods.Common/Movement/FallingComponent.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"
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
    // An entity above the terrain without a FallingComponent gets no fall and slides from the
    // height it has.
    if (mover.Map().HeightAboveTerrain(centre_) > 0 && entity.GetOrDefault<FallingComponent>() != nullptr) {
        falling_ = true;
        QueueChild(std::make_shared<FallToGroundAction>(entity));
    }
}

bool ReturnToCellAction::Tick(SimEntity& entity) {
    GroundMover& mover = GroundMover::Require(entity);
    // Where the fall ended, not where it began: the slide starts on the ground.
    if (falling_) centre_ = mover.CenterPosition();
    const PackedCell cell = mover.ToCell();
    uint8_t slot = mover.Map().Shape().DefaultSlot();
    // The predicate is false for the entity itself, so a slot it already holds does not count as
    // taken. NoSlot leaves the default slot in place.
    if (findFreeSlot_ && mover.Rules().Config().SharesCells) {
        const SimEntity* self = &entity;
        const uint8_t free = mover.Occupancy().FreeSlot(
            cell, mover.FromSlot(), [self](const CellOccupant& o) { return o.Entity != self; });
        if (free != GroundMover::NoSlot) slot = free;
    }
    // The order matters: the centre read after SetLocation is the end of the slide, and putting
    // centre_ back keeps the entity from jumping there before the slide runs.
    mover.SetLocation(cell, slot);
    const Int3Position slotCentre = mover.CenterPosition();
    mover.SetCenterPosition(centre_);
    if (delayTicks_ > 0) Queue(std::make_shared<WaitTicksAction>(delayTicks_, false));
    Queue(mover.LinearMove(entity, centre_, slotCentre, cell));
    return true;
}

} // namespace Veltor::Common
