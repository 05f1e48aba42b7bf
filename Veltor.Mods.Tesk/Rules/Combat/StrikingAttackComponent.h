#pragma once

// An attack component that answers an attack with a repeated strike: it
// charges up, then strikes while it has charges left, one strike every
// StrikeInterval ticks, and starts over once charges have come back. Every
// strike fires the entity's weapons and spends one charge; a spent charge
// returns ReloadDelay ticks after the latest strike, one at a time. An
// attack command that lets a mobile striker move sends it into its reach
// first.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/StrikingAttackComponentConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class StrikingAttackComponent final : public Common::AttackComponent {
public:
    StrikingAttackComponent(SimEntity& entity, const StrikingAttackComponentConfig& config);

    const StrikingAttackComponentConfig& StrikeConfig() const noexcept { return *config_; }
    int32_t Charges() const noexcept { return charges_; }
    void SetCharges(int32_t value) noexcept { charges_ = value; }
    int32_t ReloadTicks() const noexcept { return reloadTicks_; }
    void SetReloadTicks(int32_t value) noexcept { reloadTicks_ = value; }

    // Whether the entity can fire at the target now and reaches it where it
    // stands.
    bool CanStrike(SimEntity& entity, const CommandTarget& target) const;
    // Spends a charge and fires the weapons at the target.
    void Strike(SimEntity& entity, const CommandTarget& target);
    // Tells the entity's strike listeners, in component order.
    void NotifyStrikeCharging(SimEntity& entity, const CommandTarget& target) const;

    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, Common::AttackSource source,
                                                  const CommandTarget& target, bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;
    // Brings spent charges back.
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const StrikingAttackComponentConfig* config_;
    int32_t charges_;
    int32_t reloadTicks_ = 0;
};

} // namespace Veltor::Tesk
