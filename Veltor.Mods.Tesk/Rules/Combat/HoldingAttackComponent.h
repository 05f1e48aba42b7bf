#pragma once

// An attack component that does its shooting itself: its attack action only
// hands it a target (HoldTargetAction), and each tick, while it is enabled
// and holds a valid target within reach, it fires its weapons at it. It
// counts the ticks it has held the current target and notes whether it has
// fired at it; both start over with every new target. A target that is no
// longer valid is dropped, which ends the action that handed it over.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/HoldingAttackComponentConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Tesk {

class HoldingAttackComponent final : public Common::AttackComponent {
public:
    HoldingAttackComponent(SimEntity& entity, const HoldingAttackComponentConfig& config)
        : AttackComponent(entity, config) {}

    const CommandTarget& CurrentTarget() const noexcept { return currentTarget_; }
    void SetCurrentTarget(CommandTarget target) { currentTarget_ = std::move(target); }
    // Ticks the current target has been held.
    int64_t HeldTicks() const noexcept { return heldTicks_; }
    void SetHeldTicks(int64_t value) noexcept { heldTicks_ = value; }
    // Whether the component has fired at the current target.
    bool HasFired() const noexcept { return hasFired_; }
    void SetHasFired(bool value) noexcept { hasFired_ = value; }

    // The weapon mounts that may fire at the target.
    std::vector<Common::WeaponMount*> ChooseArmaments(const CommandTarget& target, bool forced) const {
        return ChooseWeaponsFor(target, forced);
    }
    // Holds the target from now on, with the count and the fired note
    // starting over.
    void Assign(CommandTarget target);

    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, Common::AttackSource source,
                                                  const CommandTarget& target, bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;
    void OnStopCommand(SimEntity& entity) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CommandTarget currentTarget_;
    int64_t heldTicks_ = 0;
    bool hasFired_ = false;
};

} // namespace Veltor::Tesk
