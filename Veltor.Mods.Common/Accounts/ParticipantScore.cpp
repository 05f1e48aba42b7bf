/*
 * Finds the score kept on a participant's own entity and describes its type.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantScore.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"

namespace Veltor::Common {

// Each step may be missing: a null participant, one without an entity, or an entity without a
// score all give null, so callers must check the result.
ParticipantScore* ParticipantScore::Of(const ParticipantObject* participant) {
    SimEntity* entity = participant != nullptr ? participant->ParticipantEntity() : nullptr;
    return entity != nullptr ? entity->GetOrDefault<ParticipantScore>() : nullptr;
}

const TypeInfo& ParticipantScore::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantScore>("ParticipantScore");
    return info;
}

} // namespace Veltor::Common
