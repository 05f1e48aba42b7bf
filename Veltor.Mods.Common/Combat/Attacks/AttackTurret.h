#pragma once

// A flyer's attack component. The flying attack action moves the flyer and
// hands this component the target to fire at (held, with the force flag);
// each tick the component fires its weapons at the held target while it
// can. Releasing the target stops the firing.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackTurretConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/FlyingAttack.h"

#include <optional>

namespace Veltor::Common {

class AttackTurret final : public AttackComponent, public FlyingAttack {
public:
    AttackTurret(SimEntity& entity, const AttackTurretConfig& config);

    const AttackTurretConfig& TurretConfig() const noexcept { return *config_; }

    AttackComponent& Attack() noexcept override { return *this; }
    const AttackComponent& Attack() const noexcept override { return *this; }

    const CommandTarget& HeldTarget() const noexcept override { return heldTarget_; }
    bool HeldForced() const noexcept { return heldForced_; }
    // A target waiting to replace the held one; the attack action clears it
    // when it hands over its own.
    const std::optional<CommandTarget>& PendingTarget() const noexcept { return pendingTarget_; }
    void SetPendingTarget(std::optional<CommandTarget> target) { pendingTarget_ = std::move(target); }
    // Holds the target and clears any pending one.
    void HoldTarget(CommandTarget target, bool forced) override;
    void ReleaseTarget() override;

    Int3Position AimPoint(Int3Position centre, const CommandTarget& target) const override {
        return GetTargetPosition(centre, target);
    }
    int32_t AttackStyle() const noexcept override { return config_->AttackStyle; }
    bool ResupplyEndsOrder() const noexcept override { return config_->ResupplyEndsOrder; }
    WorldLength StrafeLength() const noexcept override { return config_->StrafeLength; }
    TurnAngle FacingTolerance() const noexcept override { return config_->FacingTolerance; }

    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AttackTurretConfig* config_;
    CommandTarget heldTarget_;
    bool heldForced_ = false;
    std::optional<CommandTarget> pendingTarget_;
};

} // namespace Veltor::Common
