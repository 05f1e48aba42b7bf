/*
 * Turns a shot into a timed reveal of the shooter's surroundings for the side being shot at. The
 * attack notice supplies the weapon name, the name is looked up in the configured list, and the
 * target is resolved to an owner. The pulse is then queued with two different parties: the firing
 * entity gives the place, the target's owner gives the viewer.
 */
#include "Veltor.Mods.Common/Visibility/FiringSightPulseComponent.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Weapons/WeaponMount.h"
#include "Veltor.Mods.Common/Effects/SightPulse.h"

#include <algorithm>

namespace Veltor::Common {

std::unique_ptr<Object> FiringSightPulseComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<FiringSightPulseComponent>(*this);
}

const TypeInfo& FiringSightPulseComponentConfig::StaticType() {
    using C = FiringSightPulseComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FiringSightPulseComponentConfig")
                                      .Base<SightPulseConfig>()
                                      .Field("Weapons", &C::Weapons)
                                      .Creatable();
    return info;
}

ParticipantObject* FiringSightPulseComponent::TargetOwner(const CommandTarget& target) {
    switch (target.Kind()) {
    case TargetKind::Entity: return target.TargetEntity()->Owner();
    case TargetKind::FrozenImage: {
        // A frozen image can outlast its entity, so the live entity may be null. While it lives,
        // its present owner counts.
        const SimEntity* live = target.TargetFrozenImage()->LiveEntity();
        return live != nullptr ? live->Owner() : nullptr;
    }
    default: return nullptr;
    }
}

void FiringSightPulseComponent::Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                                          const BarrelPose&) {
    // Only the name is taken from the mount, so OnFiring can also be called directly without one.
    OnFiring(source, target, mount.MountConfig().WeaponName);
}

void FiringSightPulseComponent::OnFiring(SimEntity& entity, const CommandTarget& target, std::string_view weapon) {
    if (IsDisabled()) return;
    const FiringSightPulseComponentConfig& config = Config();
    // Names must match exactly, including case. An empty list matches no weapon, unlike an empty
    // damage set in the destruction pulse, which lets every death through.
    if (std::find(config.Weapons.begin(), config.Weapons.end(), weapon) == config.Weapons.end()) return;
    ParticipantObject* owner = TargetOwner(target);
    // Terrain targets end here, as TargetOwner answers null for them.
    if (owner == nullptr || owner->Outcome() != 0) return;
    QueueSightPulse(entity, *owner, config.Pulse());
}

const TypeInfo& FiringSightPulseComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FiringSightPulseComponent>("FiringSightPulseComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<AttackNotice>();
    return info;
}

} // namespace Veltor::Common
