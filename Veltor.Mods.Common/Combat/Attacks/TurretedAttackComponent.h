#pragma once

// A tracking attack component whose aim comes from rotating mounts: every
// listed turret is turned toward the target whenever readiness is asked,
// and at least one of them must be able to face it.

#include "Veltor.Mods.Common/Combat/Attacks/TrackingAttackComponent.h"
#include "Veltor.Mods.Common/Combat/Attacks/TurretedAttackComponentConfig.h"

#include <span>
#include <vector>

namespace Veltor::Common {

class RotatingMount;

class TurretedAttackComponent final : public TrackingAttackComponent {
public:
    TurretedAttackComponent(SimEntity& entity, const TurretedAttackComponentConfig& config);

    // The entity's rotating mounts named by the configuration, in component
    // order; gathered once the entity's components all exist.
    std::span<RotatingMount* const> Turrets() const noexcept { return turrets_; }
    const TurretedAttackComponentConfig& TurretConfig() const noexcept { return *config_; }

    bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    const TurretedAttackComponentConfig* config_;
    std::vector<RotatingMount*> turrets_;
};

} // namespace Veltor::Common
