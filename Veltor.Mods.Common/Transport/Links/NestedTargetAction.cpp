/*
 * Hands a carried entity back to the world in two steps. The first run works out the release cell
 * from the carrier's position, orientation and release offset, and writes that cell and the
 * carrier's facing into the carried entity's placement. A task queued for the end of the frame
 * then adds the entity to the world and sets its exact centre, after asking the carrier again what
 * it holds.
 */
#include "Veltor.Mods.Common/Transport/Links/NestedTargetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/ModelFrameView.h"
#include "Veltor.Mods.Common/Interfaces/Movement/FacingMover.h"
#include "Veltor.Mods.Common/Transport/Links/CarrierInterfaces.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

template <class T>
T& NestedTargetActionRequirePart(const SimEntity& entity, const char* what) {
    T* part = entity.GetOrDefault<T>();
    if (part == nullptr)
        throw NullReferenceError(fmt::format("{} needs {} to set down what it carries.", entity.ToString(), what));
    return *part;
}

} // namespace

// The three parts are looked up once and kept as plain pointers into the entity, so the action may
// use them only while the entity and its components exist.
NestedTargetAction::NestedTargetAction(SimEntity& entity)
    : carrier_(&NestedTargetActionRequirePart<EntityCarrier>(entity, "a carrier")),
      frame_(&NestedTargetActionRequirePart<ModelFrameView>(entity, "a model frame")),
      facing_(&NestedTargetActionRequirePart<FacingMover>(entity, "a facing")) {}

const TypeInfo& NestedTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NestedTargetAction>("NestedTargetAction").Base<EntityAction>();
    return info;
}

void NestedTargetAction::OnFirstRun(SimEntity& entity) {
    std::shared_ptr<SimEntity> carried = carrier_->Carried();
    if (carried == nullptr) return;
    // The release offset is given in the carrier's own frame, so it is first turned by the
    // quantized orientation and only then converted to world axes. Without both steps it could not
    // be added to the centre position.
    const Int3Offset offset =
        frame_->LocalToWorld(carrier_->ReleaseOffset().Rotate(frame_->QuantizeRotation(entity.Orientation())));
    const Int3Position release = entity.CenterPosition() + offset;
    EntityPlacement& placement = NestedTargetActionRequirePart<EntityPlacement>(*carried, "a placement");
    placement.PlaceInCell(entity.World().Map()->CellOfPosition(release), 0);
    placement.SetFacing(facing_->Facing().Angle());
    entity.World().AddFrameEndTask(
        ReleaseTask(entity.shared_from_this(), std::static_pointer_cast<NestedTargetAction>(shared_from_this())));
}

std::function<void(SimulationWorld&)> NestedTargetAction::ReleaseTask(std::shared_ptr<SimEntity> entity,
                                                                      std::shared_ptr<NestedTargetAction> action) {
    // The closure shares ownership of the entity and the action, so carrier_ can still be read at
    // the end of the frame even if the action has finished by then.
    return [entity = std::move(entity), action = std::move(action)](SimulationWorld& world) {
        if (entity->Disposed() || entity->IsDead()) return;
        // Asked again because the load seen on the first run may be gone by now.
        std::shared_ptr<SimEntity> carried = action->carrier_->Carried();
        if (carried == nullptr) return;
        world.AddEntity(*carried);
        EntityPlacement& placement = NestedTargetActionRequirePart<EntityPlacement>(*carried, "a placement");
        placement.SetCenterPosition(placement.PositionFor(action->carrier_->ReleasePlacement(*entity)));
    };
}

} // namespace Veltor::Common
