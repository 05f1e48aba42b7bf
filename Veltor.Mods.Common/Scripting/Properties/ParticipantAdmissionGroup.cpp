/*
 * Turns the list's single toggle into two separate script calls, one that only admits and one that
 * only dismisses. Both first settle whom they act on, then compare the list's present state with
 * the wanted one and toggle only if they differ. Calling either twice in a row therefore has no
 * second effect. The list is looked up once, in the constructor, which throws without it.
 */
#include "Veltor.Mods.Common/Scripting/Properties/ParticipantAdmissionGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Participants/ParticipantListComponent.h"

namespace Veltor::Common {

ParticipantAdmissionGroup::ParticipantAdmissionGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), list_(self.GetOrDefault<ParticipantListComponent>()) {
    if (list_ == nullptr) throw NullReferenceError(self.ToString() + " keeps no participant list.");
}

std::unique_ptr<ParticipantAdmissionGroup> ParticipantAdmissionGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<ParticipantAdmissionGroup>(context, self);
}

// Can still give null, when no participant is passed and the entity has no owner, so both callers
// test the result.
ParticipantObject* ParticipantAdmissionGroup::Subject(ParticipantObject* participant) const {
    return participant != nullptr ? participant : Self().Owner();
}

void ParticipantAdmissionGroup::Admit(ParticipantObject* participant) {
    ParticipantObject* subject = Subject(participant);
    // Toggle serves admission and dismissal alike, so the Contains test must come first: without
    // it, admitting a listed participant would take it off the list.
    if (subject != nullptr && !list_->Contains(*subject)) list_->Toggle(Self(), *subject);
}

void ParticipantAdmissionGroup::Dismiss(ParticipantObject* participant) {
    ParticipantObject* subject = Subject(participant);
    // The mirror of Admit, with the list's permission as a further condition; here a missing
    // Contains test would admit someone who was never listed. Admission asks for no such
    // permission.
    if (subject != nullptr && list_->DismissalAllowed() && list_->Contains(*subject)) list_->Toggle(Self(), *subject);
}

const TypeInfo& ParticipantAdmissionGroup::StaticType() {
    using T = ParticipantAdmissionGroup;
    // The null defaults let a script leave the argument out, which leads to the owner through
    // Subject.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ParticipantAdmissionGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"Admit", "Admits the participant (its owner without one) to what it hosts."})
            .Marker(FieldDocumentationText{"Dismiss",
                                           "Dismisses the participant (its owner without one) from what it hosts."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ParticipantListComponentConfig>())
            .Method("Admit", &T::Admit, {Param("participant", static_cast<ParticipantObject*>(nullptr))})
            .Method("Dismiss", &T::Dismiss, {Param("participant", static_cast<ParticipantObject*>(nullptr))});
    return info;
}

} // namespace Veltor::Common
