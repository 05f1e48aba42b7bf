/*
 * Creates a participant's experience counter and describes it as a synced component whose total is
 * read and written through its accessors.
 */
#include "Veltor.Mods.Common/Accounts/ParticipantExperience.h"

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

std::unique_ptr<Object> ParticipantExperienceConfig::Create(EntityInitContext&) const {
    // The configuration has no settings, so every counter starts at 0.
    return std::make_unique<ParticipantExperience>();
}

const TypeInfo& ParticipantExperienceConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ParticipantExperienceConfig>("ParticipantExperienceConfig")
                                      .Base<ComponentConfig>()
                                      .Creatable();
    return info;
}

const TypeInfo& ParticipantExperience::StaticType() {
    // Synced applies to the Total property named just before it, which makes the total part of the
    // synced state; SyncedComponent marks the type as taking part.
    static const TypeInfo& info =
        TypeInfo::Describe<ParticipantExperience>("ParticipantExperience")
            .Interface<SyncedComponent>()
            .Property("Total", &ParticipantExperience::Total, &ParticipantExperience::SetTotal)
            .Synced();
    return info;
}

} // namespace Veltor::Common
