/*
 * Decides whether a target takes in a subject, using configurations read from the descriptors of
 * both. The target's side gives the accepted relations and kinds, the subject's side its kind
 * name. The component objects made here play no part in that decision.
 */
#include "Veltor.Mods.Common/Orders/TargetAcceptanceConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/EntityKindConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> TargetAcceptanceConfig::Create(EntityInitContext&) const {
    return std::make_unique<TargetAcceptance>(*this);
}

const TypeInfo& TargetAcceptanceConfig::StaticType() {
    using C = TargetAcceptanceConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TargetAcceptanceConfig")
                                      .Base<ComponentConfig>()
                                      .Field("AcceptedKinds", &C::AcceptedKinds)
                                      .Field("AcceptedRelations", &C::AcceptedRelations)
                                      .Creatable();
    return info;
}

const TypeInfo& TargetAcceptance::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TargetAcceptance>("TargetAcceptance");
    return info;
}

bool AcceptsSubject(const EntityDescriptor* targetDescriptor, const ParticipantObject* targetOwner,
                    const SimEntity& subject) {
    if (targetDescriptor == nullptr || targetOwner == nullptr) return false;
    const TargetAcceptanceConfig* acceptance = targetDescriptor->GetConfigOrDefault<TargetAcceptanceConfig>();
    if (acceptance == nullptr) return false;
    const auto relation = static_cast<int32_t>(targetOwner->StanceToward(subject.Owner()));
    // With relations 4, stance 1 leaves 1 & ~4 = 1 and is refused; stance 4 leaves 0 and passes.
    if ((relation & ~acceptance->AcceptedRelations) != 0) return false;
    // Must precede the kind lookup, or subjects without a descriptor or kind would be refused by a
    // target that takes all kinds.
    if (acceptance->AcceptedKinds.empty()) return true;
    const EntityDescriptor* own = subject.Descriptor();
    const EntityKindConfig* kind = own != nullptr ? own->GetConfigOrDefault<EntityKindConfig>() : nullptr;
    // An empty name is refused even if the accepted set contains an empty string.
    if (kind == nullptr || kind->KindName.empty()) return false;
    return acceptance->AcceptedKinds.contains(kind->KindName);
}

} // namespace Veltor::Common
