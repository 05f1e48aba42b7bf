/*
 * Gives scripts the protect order. The constructor borrows the entity's ProtectCommand and throws
 * when there is none; QueueResourceTargetAction then checks the target and leaves the decision and
 * the queueing to that command. StaticType ties the group to entities configured with
 * ProtectCommandConfig.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/ResourceCommandGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/ProtectCommand.h"
#include "Veltor.Mods.Common/Commands/ProtectCommandConfig.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {

ResourceCommandGroup::ResourceCommandGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), protect_(self.GetOrDefault<ProtectCommand>()) {
    if (protect_ == nullptr) throw NullReferenceError(self.ToString() + " protects no one.");
}

std::unique_ptr<ResourceCommandGroup> ResourceCommandGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ResourceCommandGroup>(context, self);
}

bool ResourceCommandGroup::QueueResourceTargetAction(SimEntity* target) {
    // The two ways to fail differ: a nil target throws here, while an entity that may not be
    // protected gives false from the next line.
    SimEntity& to = RequireScriptTarget(target);
    // The false has the order replace what the entity is doing instead of joining the end of its
    // chain. The command's answer goes back to the script unchanged, so the script can try another
    // target after a refusal.
    return protect_->QueueProtect(Self(), CommandTarget::Entity(to.shared_from_this()), false);
}

const TypeInfo& ResourceCommandGroup::StaticType() {
    using T = ResourceCommandGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ResourceCommandGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"QueueResourceTargetAction",
                                           "Goes to gather from the target; whether it was ordered."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ProtectCommandConfig>())
            .Method("QueueResourceTargetAction", &T::QueueResourceTargetAction, {Param("target")});
    return info;
}

} // namespace Veltor::Common
