#pragma once

// When its entity fires one of the listed weapons, lets the owner of the
// target and the participants related to that owner within the mask see
// the area around the entity for a while: a timed reveal placed at the end
// of the frame, at the entity's centre as it stands then. Terrain, a gone
// target and a frozen image whose entity has died have no owner and
// reveal nothing; nor does an owner that has won or lost.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Visibility/FiringSightPulseComponentConfig.h"

#include <string_view>

namespace Veltor {
class ParticipantObject;
}

namespace Veltor::Common {

class FiringSightPulseComponent final : public ConditionalComponentOf<FiringSightPulseComponentConfig>,
                                        public AttackNotice {
public:
    explicit FiringSightPulseComponent(const FiringSightPulseComponentConfig& config)
        : ConditionalComponentOf<FiringSightPulseComponentConfig>(&config) {}

    // weapon: the firing mount's weapon name.
    void OnFiring(SimEntity& entity, const CommandTarget& target, std::string_view weapon);
    // The owner of an entity target, or of the live entity of a frozen
    // image; null for anything else.
    static ParticipantObject* TargetOwner(const CommandTarget& target);

    void PreparingAttack(SimEntity&, const CommandTarget&, WeaponMount&, const BarrelPose&) override {}
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount, const BarrelPose&) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
