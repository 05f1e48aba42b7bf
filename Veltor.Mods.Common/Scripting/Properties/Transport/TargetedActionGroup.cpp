/*
 * Gives scripts the two halves of carrying by link: picking an entity up and setting the load down
 * at a cell. Both methods only queue an action on the carrier, so the work is not finished when
 * the call returns. The delay and the range come from the settings of the link component that the
 * constructor found, not from the script.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TargetedActionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntity.h"
#include "Veltor.Mods.Common/Transport/Links/LinkToEntityConfig.h"
#include "Veltor.Mods.Common/Transport/Links/StagedFlagComponent.h"
#include "Veltor.Mods.Common/Transport/Links/TargetAction.h"
#include "Veltor.Mods.Common/Transport/Links/TimedComponentAction.h"

#include <fmt/format.h>

namespace Veltor::Common {

TargetedActionGroup::TargetedActionGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), link_(self.GetOrDefault<LinkToEntity>()) {
    if (link_ == nullptr) throw NullReferenceError(self.ToString() + " has no link component.");
}

std::unique_ptr<TargetedActionGroup> TargetedActionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<TargetedActionGroup>(context, self);
}

void TargetedActionGroup::ActOnEntity(SimEntity* target) {
    SimEntity& carried = RequireScriptTarget(target);
    // What makes an entity fit to be carried is having this component. Testing it here gives the
    // script its error in the call itself, with nothing queued.
    if (carried.GetOrDefault<StagedFlagComponent>() == nullptr)
        throw ScriptError(
            fmt::format("{} cannot pick up {}: it cannot be carried.", Self().ToString(), carried.ToString()));
    // The carrier does the waiting: the action goes into its queue, and the target is only passed
    // along as the thing to pick up.
    Self().QueueAction(true, std::make_shared<TimedComponentAction>(Self(), carried, link_->Settings().PickUpDelay));
}

void TargetedActionGroup::ActOnCell(PackedCell cell) {
    SimEntity& self = Self();
    // Unlike a pick-up, this does not test first whether the entity carries anything. The link's
    // delivery range is passed on unconverted, so no scaling from cells is needed here.
    self.QueueAction(true, std::make_shared<TargetAction>(self, CommandTarget::Cell(*self.World().Map(), cell, 0),
                                                          link_->Settings().DeliverRange, 0));
}

const TypeInfo& TargetedActionGroup::StaticType() {
    using T = TargetedActionGroup;
    // Described once, on first use. Neither method has a default argument, so a script must name
    // the target or the cell.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("TargetedActionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"ActOnEntity", "Picks the target up."})
            .Marker(FieldDocumentationText{"ActOnCell", "Sets what it carries down at the cell."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<LinkToEntityConfig>())
            .Method("ActOnEntity", &T::ActOnEntity, {Param("target")})
            .Method("ActOnCell", &T::ActOnCell, {Param("cell")});
    return info;
}

} // namespace Veltor::Common
