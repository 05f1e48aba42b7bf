#pragma once

// Plays the entity's damage sound (see DamageSoundConfig) while enabled.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Cosmetics/DamageSoundConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

namespace Veltor::Common {

class DamageSound final : public ConditionalComponentOf<DamageSoundConfig>, public DamageListener {
public:
    // The configuration must outlive the component.
    explicit DamageSound(const DamageSoundConfig* config) : ConditionalComponentOf(config) {}

    void OnDamaged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
