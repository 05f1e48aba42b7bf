/*
 * Sends an entity to a target with a cash delivery whose two values are fixed by the entity's
 * type. The constructor reads the settings from the type's descriptor, and ApproachWithTypeValues
 * later puts them into a queued action. A script therefore chooses the target but cannot change
 * the values.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Transport/TypedApproachGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuerConfig.h"
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {
namespace {

// Searches the type's configs rather than the entity's live components. The loop returns in its
// first pass, so with two matching configs the first one counts and the second is ignored. An
// entity without a descriptor and one whose descriptor has no match both end at the throw.
const AcceptingTargetIssuerConfig* DeliverySettingsOf(const SimEntity& entity) {
    const EntityDescriptor* descriptor = entity.Descriptor();
    if (descriptor != nullptr)
        for (const AcceptingTargetIssuerConfig* config : descriptor->ConfigsOfType<AcceptingTargetIssuerConfig>())
            return config;
    throw NullReferenceError(entity.ToString() + " is of no type that delivers cash.");
}

} // namespace

// The lookup throws when it finds nothing, so the body needs no test of its own. The settings are
// borrowed, not copied or owned.
TypedApproachGroup::TypedApproachGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), settings_(DeliverySettingsOf(self)) {}

std::unique_ptr<TypedApproachGroup> TypedApproachGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<TypedApproachGroup>(context, self);
}

void TypedApproachGroup::ApproachWithTypeValues(SimEntity* target) {
    SimEntity& to = RequireScriptTarget(target);
    // The command target is built from a shared pointer, so the target entity must itself be owned
    // by one; shared_from_this throws otherwise.
    Self().QueueAction(true,
                       std::make_shared<DeliverCashAction>(Self(), CommandTarget::Entity(to.shared_from_this()),
                                                           settings_->ApproachParam1, settings_->ApproachParam2, 0));
}

const TypeInfo& TypedApproachGroup::StaticType() {
    using T = TypedApproachGroup;
    // The required config is the same one the constructor searches for.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("TypedApproachGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"ApproachWithTypeValues", "Goes to the target to act on it."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<AcceptingTargetIssuerConfig>())
            .Method("ApproachWithTypeValues", &T::ApproachWithTypeValues, {Param("target")});
    return info;
}

} // namespace Veltor::Common
