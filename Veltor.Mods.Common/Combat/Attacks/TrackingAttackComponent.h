#pragma once

// An attack component that keeps its targets itself and fires from its own
// tick. The commanded target comes from attack orders (and scripts); the
// fallback target is either the commanded one kept after its order ended
// or one the entity's automatic targeting finds while it has no order. Its
// attack action only keeps the commanded target current and brings the
// entity into range; the shooting happens here. The airborne, loophole and
// turreted attack components build on it.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/EntityReferenceHolder.h"
#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponentConfig.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetInterfaces.h"

#include <memory>
#include <optional>

namespace Veltor::Common {

class AutoTargetComponent;
class GroundMover;

class TrackingAttackComponent : public AttackComponent, public StanceChangeListener, public EntityReferenceHolder {
public:
    // The targeting level from which an idle entity looks for targets.
    static constexpr int32_t ScanLevel = 2;

    TrackingAttackComponent(SimEntity& entity, const TrackingAttackComponentConfig& config);

    const TrackingAttackComponentConfig& TrackingConfig() const noexcept { return *config_; }
    const CommandTarget& CommandedTarget() const noexcept { return commandedTarget_; }
    void SetCommandedTarget(CommandTarget target, bool forced) {
        commandedTarget_ = std::move(target);
        commandedForce_ = forced;
    }
    const CommandTarget& FallbackTarget() const noexcept { return fallbackTarget_; }
    void SetFallbackTarget(CommandTarget target, bool forced) {
        fallbackTarget_ = std::move(target);
        fallbackForce_ = forced;
    }
    bool CommandedForce() const noexcept { return commandedForce_; }
    bool FallbackForce() const noexcept { return fallbackForce_; }
    bool FallbackFromRelease() const noexcept { return fallbackFromRelease_; }
    GroundMover* EntityGroundMover() const noexcept { return groundMover_; }
    AutoTargetComponent* AutoTarget() const noexcept { return autoTarget_; }
    const std::shared_ptr<EntityAction>& PresetAction() const noexcept { return presetAction_; }

    // Some weapon chosen for the target has it within its reach and outside
    // its minimum range, and the entity faces it closely enough.
    bool CanFireAt(SimEntity& entity, const CommandTarget& target, bool forced) const;
    // The commanded target ends; with KeepReleasedTarget it lives on as the
    // fallback target.
    void ReleaseTarget();
    void ClearTargets();
    // The commanded target, else a fallback kept from a released order.
    bool TryGetTarget(CommandTarget& target) const;
    void PresetCommandedTarget(CommandTarget target, bool forced, std::shared_ptr<EntityAction> action);
    // A falling targeting level drops an unforced fallback target the
    // priorities no longer accept.
    void OnAutoTargetLevelChanged(SimEntity& entity, AutoTargetComponent& autoTarget, int32_t oldLevel,
                                  int32_t newLevel);
    void StanceChanged(SimEntity& entity, AutoTargetComponent& targeting, int32_t oldStance,
                       int32_t newStance) override {
        OnAutoTargetLevelChanged(entity, targeting, oldStance, newStance);
    }

    void Tick(SimEntity& entity) override;
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;
    void OnAttackQueued(SimEntity& entity, const std::shared_ptr<EntityAction>& action, const CommandTarget& target,
                        bool queued, bool forced) override;
    void OnStopCommand(SimEntity& entity) override;
    // The targets and the preset action go with the entity: an order to
    // attack itself would keep it alive otherwise.
    void ReleaseEntityReferences(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const TrackingAttackComponentConfig* config_;
    CommandTarget commandedTarget_;
    CommandTarget fallbackTarget_;
    GroundMover* groundMover_ = nullptr;
    AutoTargetComponent* autoTarget_ = nullptr;
    std::shared_ptr<EntityAction> presetAction_;
    bool commandedForce_ = false;
    bool fallbackForce_ = false;
    bool fallbackFromRelease_ = false;
};

} // namespace Veltor::Common
