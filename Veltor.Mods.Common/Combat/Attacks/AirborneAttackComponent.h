#pragma once

// A flyer's attack component that keeps its own targets and fires from its
// own tick, as the tracking attack component does. It is ready only while
// the flyer is at least at its flying mover's airborne height above the
// terrain, over a cell of the map, and facing the target within the aim
// tolerance. Its attacks are flying attacks: the flying attack action moves
// the flyer and hands this component the target, which becomes its
// commanded target.

#include "Veltor.Mods.Common/Combat/Attacks/AirborneAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Attacks/FlyingAttack.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"

namespace Veltor::Common {

class AirMoverConfig;

class AirborneAttackComponent final : public TrackingAttackComponent, public FlyingAttack {
public:
    AirborneAttackComponent(SimEntity& entity, const AirborneAttackComponentConfig& config);

    const AirborneAttackComponentConfig& AirborneConfig() const noexcept { return *config_; }
    // The flying mover's configuration of the entity's kind; null for a kind
    // without one, which is then never ready.
    const AirMoverConfig* MoverConfig() const noexcept { return moverConfig_; }

    bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const override;
    // Moving is the flying attack action's own affair.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;

    // FlyingAttack: the held target is the commanded target.
    AttackComponent& Attack() noexcept override { return *this; }
    const AttackComponent& Attack() const noexcept override { return *this; }
    const CommandTarget& HeldTarget() const noexcept override { return CommandedTarget(); }
    void HoldTarget(CommandTarget target, bool forced) override {
        PresetCommandedTarget(std::move(target), forced, nullptr);
    }
    void ReleaseTarget() override { TrackingAttackComponent::ReleaseTarget(); }
    Int3Position AimPoint(Int3Position centre, const CommandTarget& target) const override {
        return GetTargetPosition(centre, target);
    }
    int32_t AttackStyle() const noexcept override { return config_->AttackStyle; }
    bool ResupplyEndsOrder() const noexcept override { return config_->ResupplyEndsAttack; }
    WorldLength StrafeLength() const noexcept override { return config_->StrafeLength; }
    // The flying mover's facing tolerance.
    TurnAngle FacingTolerance() const noexcept override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const AirborneAttackComponentConfig* config_;
    const AirMoverConfig* moverConfig_;
};

} // namespace Veltor::Common
