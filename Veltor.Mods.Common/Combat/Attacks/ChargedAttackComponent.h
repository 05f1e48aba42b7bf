#pragma once

// An attack component whose weapons fire only once a charge is full. The
// charge rises each tick the entity is trying to attack (ready apart from
// the charge, able to reach the target, and running its attack action) and
// falls otherwise; every shot spends it. A state flag is held while any
// charge is left, so that looks and other components can follow it.

#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackListeners.h"
#include "Veltor.Mods.Common/Combat/Attacks/ChargedAttackComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class ChargedAttackComponent final : public AttackComponent, public AttackNotice {
public:
    ChargedAttackComponent(SimEntity& entity, const ChargedAttackComponentConfig& config);

    const ChargedAttackComponentConfig& ChargedConfig() const noexcept { return *config_; }
    int32_t ChargeAmount() const noexcept { return chargeAmount_; }
    void SetChargeAmount(int32_t amount) noexcept { chargeAmount_ = amount; }
    int32_t ChargingToken() const noexcept { return chargingToken_; }
    bool Charging() const noexcept { return charging_; }

    // Also notes whether the entity is trying to attack, for the next tick's
    // charge: the readiness test runs wherever an attack asks it.
    bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const override;
    void Tick(SimEntity& entity) override;
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;

    // Each shot of the entity's weapons spends the charge.
    void PreparingAttack(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                         const BarrelPose& barrel) override;
    void Attacking(SimEntity& source, const CommandTarget& target, WeaponMount& mount,
                   const BarrelPose& barrel) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ChargedAttackComponentConfig* config_;
    int32_t chargingToken_ = NoFlagToken;
    mutable bool charging_ = false;
    int32_t chargeAmount_ = 0;
};

} // namespace Veltor::Common
