/*
 * Lets scripts ask whether an entity's engage rules accept a target, and send it there if they do.
 * The constructor stores the entity's RelationEventReactor and throws when there is none.
 * CanEngageByRelation hands the target's reactor to that stored one, and EngageByRelation uses the
 * same answer as its gate before it queues an ApproachActionVariant.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Combat/RelationAcceptorGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Capture/ApproachActionVariant.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {

RelationAcceptorGroup::RelationAcceptorGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), reactor_(self.GetOrDefault<RelationEventReactor>()) {
    if (reactor_ == nullptr) throw NullReferenceError(self.ToString() + " has no engage rules.");
}

std::unique_ptr<RelationAcceptorGroup> RelationAcceptorGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<RelationAcceptorGroup>(context, self);
}

bool RelationAcceptorGroup::CanEngageByRelation(SimEntity* target) const {
    // The target is checked before the lookup, so a nil target is an error, while a target without
    // a reactor merely gives false.
    const RelationEventReactor* other = RequireScriptTarget(target).GetOrDefault<RelationEventReactor>();
    // The direction matters: this entity's reactor decides and the target's is the argument.
    // Swapping them would ask the target's rules instead.
    return other != nullptr && reactor_->OnEvent(*other);
}

void RelationAcceptorGroup::EngageByRelation(SimEntity* target) {
    // This call also rejects a nil target by throwing, which is why target can be dereferenced
    // below without another check. A refusal queues nothing and raises no error.
    if (!CanEngageByRelation(target)) return;
    Self().QueueAction(
        true, std::make_shared<ApproachActionVariant>(Self(), CommandTarget::Entity(target->shared_from_this()), 0));
}

const TypeInfo& RelationAcceptorGroup::StaticType() {
    using T = RelationAcceptorGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("RelationAcceptorGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"CanEngageByRelation",
                                           "Whether the target's engage rules let it engage the target."})
            .Marker(
                FieldDocumentationText{"EngageByRelation", "Goes to engage the target when its engage rules allow it."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<RelationEventReactorConfig>())
            .Method("CanEngageByRelation", &T::CanEngageByRelation, {Param("target")})
            .Method("EngageByRelation", &T::EngageByRelation, {Param("target")});
    return info;
}

} // namespace Veltor::Common
