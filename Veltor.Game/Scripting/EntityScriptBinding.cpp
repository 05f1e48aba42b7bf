/*
 * Builds the script-facing members of one entity or one participant. Each constructor gets the
 * binding types from the context, creates their instances with the context and the object as
 * arguments, then registers the members. Entities have an extra stage: destruction withdraws the
 * members of types that lack UsableWhenDestroyedMarker. The text methods word the errors for
 * missing and duplicate names.
 */
#include "Veltor.Game/Scripting/EntityScriptBinding.h"

#include "Veltor.Game/Scripting/ParticipantScriptBinding.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

namespace Veltor {

EntityScriptBinding::EntityScriptBinding(ScriptContext& context, SimEntity& entity)
    : ScriptBinding(context), entity_(&entity) {
    std::vector<const TypeInfo*> types = context.BindingTypesFor(entity.Descriptor());
    // An entity already destroyed gets only the marked types, the same set whose members
    // OnEntityDestroyed leaves in place for one destroyed later.
    if (entity.Destroyed())
        std::erase_if(types, [](const TypeInfo* t) { return !t->HasMarker<UsableWhenDestroyedMarker>(); });
    // The arguments carry raw pointers, so the binding does not keep the entity alive.
    std::any arguments[] = {std::any(&context), std::any(&entity)};
    instances_ = CreateInstances(types, arguments);
    RegisterMembers(instances_);
}

void EntityScriptBinding::OnEntityDestroyed() {
    // The types are looked up again through entity_, which must therefore still be valid during
    // this call.
    for (const TypeInfo* type : Context().BindingTypesFor(entity_->Descriptor()))
        if (!type->HasMarker<UsableWhenDestroyedMarker>()) RemoveMembersOf(*type);
}

std::string EntityScriptBinding::MissingMemberText(std::string_view name) const {
    return fmt::format("The entity {}{} has no script member '{}'.", entity_->DescriptorNameForMessages(),
                       entity_->IsDead() ? " (dead)" : "", name);
}

std::string EntityScriptBinding::DuplicateMemberText(std::string_view name) const {
    return fmt::format("The entity {} has two script members named '{}'.", entity_->DescriptorNameForMessages(), name);
}

ParticipantScriptBinding::ParticipantScriptBinding(ScriptContext& context, ParticipantObject& participant)
    : ScriptBinding(context), participant_(&participant) {
    // Participants get every type the context lists, with no filter for destroyed objects.
    std::any arguments[] = {std::any(&context), std::any(&participant)};
    instances_ = CreateInstances(context.ParticipantBindingTypes(), arguments);
    RegisterMembers(instances_);
}

std::string ParticipantScriptBinding::MissingMemberText(std::string_view name) const {
    return fmt::format("The participant {} has no script member '{}'.", participant_->PlayerName(), name);
}

std::string ParticipantScriptBinding::DuplicateMemberText(std::string_view name) const {
    return fmt::format("The participant {} has two script members named '{}'.", participant_->PlayerName(), name);
}

} // namespace Veltor
