#pragma once

// An attack component whose attacks go to the target entity and occupy
// it (ContactAttackAction). It attacks entities only: a target in the
// attacker's own cell whenever a weapon can hit it, any other within the
// base's range. While its action is in contact it holds ContactFlag.

#include "Veltor.Game/Simulation/Components/StateFlagTypes.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Yarv2/Weapons/ContactFlagAttackConfig.h"

#include <cstdint>

namespace Veltor::Yarv2 {

class ContactFlagAttack final : public Common::AttackComponent {
public:
    ContactFlagAttack(SimEntity& entity, const ContactFlagAttackConfig& config)
        : AttackComponent(entity, config), config_(&config) {}

    const ContactFlagAttackConfig& ContactConfig() const noexcept { return *config_; }
    int32_t ContactToken() const noexcept { return contactToken_; }

    // False for anything but an entity; true for one in the entity's own
    // cell that a weapon can hit; otherwise the weapons' test and range.
    bool CanAttackTarget(SimEntity& entity, const CommandTarget& target) const;
    // Never at terrain.
    bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const override;
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, Common::AttackSource source,
                                                  const CommandTarget& target, bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;

    // Nothing for an empty ContactFlag or while the flag is held.
    void GrantContactFlag(SimEntity& entity);
    // Nothing while the flag is not held.
    void RevokeContactFlag(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const ContactFlagAttackConfig* config_;
    int32_t contactToken_ = NoFlagToken;
};

} // namespace Veltor::Yarv2
