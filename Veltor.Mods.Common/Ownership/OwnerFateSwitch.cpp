/*
 * Carries out one of three fates on an entity when Apply is called, chosen by the config's
 * FateMode. The component keeps a pointer to its config and reads mode, name and damage kinds
 * through it at each call, so the config must outlive it. No state of its own records that a fate
 * was applied; a second call acts again.
 */
#include "Veltor.Mods.Common/Ownership/OwnerFateSwitch.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Helpers/EntityKill.h"

#include <memory>

namespace Veltor::Common {

std::unique_ptr<Object> OwnerFateSwitchConfig::Create(EntityInitContext&) const {
    return std::make_unique<OwnerFateSwitch>(*this);
}

const TypeInfo& OwnerFateSwitchConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerFateSwitchConfig>("OwnerFateSwitchConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("NewOwnerName", &OwnerFateSwitchConfig::NewOwnerName)
                                      .Field("FateDamageKinds", &OwnerFateSwitchConfig::FateDamageKinds)
                                      .Field("FateMode", &OwnerFateSwitchConfig::FateMode)
                                      .Creatable();
    return info;
}

bool OwnerFateSwitch::IsNewOwner(const ParticipantObject& participant) const {
    // An exact, case-sensitive comparison of the internal name.
    return participant.InternalName() == config_->NewOwnerName;
}

void OwnerFateSwitch::Apply(SimEntity& entity) {
    if (IsDisabled()) return;
    switch (config_->FateMode) {
    case OwnerFateSwitchConfig::NewOwnerMode:
        // The search follows the world's participant order and stops at the first match, so a
        // duplicate name further on has no effect. Null entries are skipped before IsNewOwner
        // dereferences them.
        for (ParticipantObject* participant : entity.World().Participants())
            if (participant != nullptr && IsNewOwner(*participant)) {
                entity.ChangeOwner(participant);
                return;
            }
        return;
    case OwnerFateSwitchConfig::RemoveMode: entity.Destroy(); return;
    case OwnerFateSwitchConfig::KillMode: KillEntity(entity, &entity, config_->FateDamageKinds); return;
    // An unknown mode from the configuration, such as 3, leaves the entity as it is.
    default: return;
    }
}

const TypeInfo& OwnerFateSwitch::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<OwnerFateSwitch>("OwnerFateSwitch").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
