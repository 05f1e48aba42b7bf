/*
 * Builds the component that keeps an owner in the game and describes both classes by name for the
 * type system; the component reads CountsForAlternative through a pointer to its config, so the
 * config must outlive every component created from it.
 */
#include "Veltor.Mods.Common/Participants/KeepsParticipant.h"

namespace Veltor::Common {

std::unique_ptr<Object> KeepsParticipantConfig::Create(EntityInitContext&) const {
    return std::make_unique<KeepsParticipant>(*this);
}

const TypeInfo& KeepsParticipantConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<KeepsParticipantConfig>("KeepsParticipantConfig")
                                      .Base<ComponentConfig>()
                                      .Field("CountsForAlternative", &KeepsParticipantConfig::CountsForAlternative)
                                      .Creatable();
    return info;
}

const TypeInfo& KeepsParticipant::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<KeepsParticipant>("KeepsParticipant").Interface<ParticipantKeeper>();
    return info;
}

} // namespace Veltor::Common
