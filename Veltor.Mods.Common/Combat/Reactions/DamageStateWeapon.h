#pragma once

// See DamageStateWeaponConfig. A blow without an attacker leaves the entity
// itself as the firer: a weapon always needs one.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Combat/Reactions/DamageStateWeaponConfig.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

namespace Veltor::Common {

class DamageStateWeapon final : public ConditionalComponentOf<DamageStateWeaponConfig>, public DamageStateListener {
public:
    explicit DamageStateWeapon(const DamageStateWeaponConfig* config) : ConditionalComponentOf(config) {}

    bool HasFired() const noexcept { return hasFired_; }
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool hasFired_ = false;
};

} // namespace Veltor::Common
