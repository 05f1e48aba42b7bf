#pragma once

// When its entity dies in the world, lets the entity's owner and the
// participants related to it within the mask see the place for a while:
// a timed reveal placed at the end of the frame. An owner that has won or
// lost gets nothing, nor does a death by damage outside the configured
// kinds.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"
#include "Veltor.Mods.Common/Visibility/DestructionSightPulseComponentConfig.h"

namespace Veltor::Common {

class DestructionSightPulseComponent final : public ConditionalComponentOf<DestructionSightPulseComponentConfig>,
                                             public DeathListener {
public:
    explicit DestructionSightPulseComponent(const DestructionSightPulseComponentConfig& config)
        : ConditionalComponentOf<DestructionSightPulseComponentConfig>(&config) {}

    void OnKilled(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
