/*
 * Turns one script call into a whole flight: over the cell, on past the map's edge, and out of the
 * world. The three legs are queued as separate actions, while the drop is left to the entity's
 * drop component, which is only told the cell. The constructor makes sure that component exists.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/FlyOverGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/AirTargetAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponent.h"
#include "Veltor.Mods.Common/Transport/Cargo/EventSourceComponentConfig.h"

namespace Veltor::Common {
namespace {

// How long the carrier flies on outside the map before it is removed.
constexpr int32_t FlyOverTicksOutside = 25;

} // namespace

FlyOverGroup::FlyOverGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), drops_(self.GetOrDefault<EventSourceComponent>()) {
    if (drops_ == nullptr) throw NullReferenceError(self.ToString() + " has no drop component.");
}

std::unique_ptr<FlyOverGroup> FlyOverGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<FlyOverGroup>(context, self);
}

void FlyOverGroup::FlyOverCell(PackedCell cell) {
    SimEntity& self = Self();
    // Every action first: one the entity cannot take leaves the drop target alone.
    auto over = std::make_shared<MoveWithinRangeAction>(self, CommandTarget::Cell(*self.World().Map(), cell, 0));
    // The tick count of 25 is handed over here, and the action is built but not yet queued.
    auto away = std::make_shared<AirTargetAction>(self, FlyOverTicksOutside);
    // Set before the flight is queued, so the component knows its cell by the time the carrier
    // sets out.
    drops_->SetTargetCell(cell, true);
    // The queue order is the flight order. With the disposal any earlier, the carrier would be
    // gone before it had finished its run.
    self.QueueAction(true, std::move(over));
    self.QueueAction(true, std::move(away));
    // This action is given no entity to check, so it can be built after the drop target is set.
    self.QueueAction(true, std::make_shared<DisposeEntityAction>());
}

const TypeInfo& FlyOverGroup::StaticType() {
    using T = FlyOverGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("FlyOverGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"FlyOverCell",
                                           "Flies over the cell, drops its load there and flies off the map."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<EventSourceComponentConfig>())
            .Method("FlyOverCell", &T::FlyOverCell, {Param("cell")});
    return info;
}

} // namespace Veltor::Common
