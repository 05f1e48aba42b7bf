#include "Veltor.Mods.Common/Scripting/Properties/Participants/ParticipantFlagGroup.h"

#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Flags/ExternalFlagGranterConfig.h"

namespace Veltor::Common {

ParticipantFlagGroup::ParticipantFlagGroup(ScriptContext& context, ParticipantObject& participant)
    : ParticipantScriptProperties(context, participant), grants_(participant.ParticipantEntity(), this) {}

std::unique_ptr<ParticipantFlagGroup> ParticipantFlagGroup::Make(ScriptContext& context,
                                                                 ParticipantObject& participant) {
    return std::make_unique<ParticipantFlagGroup>(context, participant);
}

const TypeInfo& ParticipantFlagGroup::StaticType() {
    using T = ParticipantFlagGroup;
    static const TypeInfo& info = TypeInfo::Describe<T>("ParticipantFlagGroup")
                                      .Base<ParticipantScriptProperties>()
                                      .PublicConstructor(&T::Make)
                                      .Marker(RequiresComponent<ExternalFlagGranterConfig>())
                                      .Method("GrantFlag", &T::GrantFlag, {Param("flag"), Param("duration", 0)})
                                      .Method("RevokeFlag", &T::RevokeFlag, {Param("token")})
                                      .Method("CanGrantFlag", &T::CanGrantFlag, {Param("flag")});
    return info;
}

} // namespace Veltor::Common
