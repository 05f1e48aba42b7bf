/*
 * Answers a script's question about an alliance by passing it to the participant the group was
 * built for, with a nil argument settled beforehand.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/AllianceGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<AllianceGroup> AllianceGroup::Make(ScriptContext& context, ParticipantObject& participant) {
    return std::make_unique<AllianceGroup>(context, participant);
}

bool AllianceGroup::IsAlliedWith(ParticipantObject* other) const {
    // The null test comes first and cuts the call short, so the participant is never asked about
    // null. The question is put from this participant's side only.
    return other != nullptr && Participant().IsAlliedWith(other);
}

const TypeInfo& AllianceGroup::StaticType() {
    using T = AllianceGroup;
    // The parameter has no default, unlike a nil that a script passes on purpose, which gives
    // false.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("AllianceGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{"IsAlliedWith", "Whether the other participant is an ally."})
            .PublicConstructor(&T::Make)
            .Method("IsAlliedWith", &T::IsAlliedWith, {Param("other")});
    return info;
}

} // namespace Veltor::Common
