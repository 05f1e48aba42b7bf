/*
 * Lets scripts grant, revoke and test named flags on a participant's own entity. Construction
 * gives that entity and the group itself to the grant keeper, and each script call is then
 * forwarded to it.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantFlagGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

namespace Veltor::Common {

// The participant's entity is read once, here. The base is initialised first, so it is complete
// when this is handed over as the source of the grants.
ParticipantFlagGroup::ParticipantFlagGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), grants_(participant.ParticipantEntity(), this) {}

std::unique_ptr<ParticipantFlagGroup> ParticipantFlagGroup::Make(ScriptContext& context,
                                                                 ParticipantObject& participant) {
    return std::make_unique<ParticipantFlagGroup>(context, participant);
}

const TypeInfo& ParticipantFlagGroup::StaticType() {
    using T = ParticipantFlagGroup;
    // Built on the first call and shared by later ones. The duration defaults to 0, which is below
    // 1, so a script that leaves it out gets a grant that lasts until revoked.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("ParticipantFlagGroup")
            .Base<ParticipantScriptProperties>()
            .Marker(FieldDocumentationText{
                "GrantFlag",
                "Grants the flag for the duration in ticks (for ever below 1); gives the token that revokes it."})
            .Marker(FieldDocumentationText{"RevokeFlag", "Revokes the flag grant of the token."})
            .Marker(FieldDocumentationText{"CanGrantFlag", "Whether the flag can be granted now."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<ExternalFlagGranterConfig>())
            .Method("GrantFlag", &T::GrantFlag, {Param("flag"), Param("duration", 0)})
            .Method("RevokeFlag", &T::RevokeFlag, {Param("token")})
            .Method("CanGrantFlag", &T::CanGrantFlag, {Param("flag")});
    return info;
}

} // namespace Veltor::Common
