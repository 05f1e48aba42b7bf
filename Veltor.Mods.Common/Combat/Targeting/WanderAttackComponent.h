#pragma once

// A roaming entity that attacks whatever it meets on the way to each
// roaming cell: every step is a scan-and-attack order around the move, drawn
// in the attack-move target-line colour.

#include "Veltor.Mods.Common/Combat/Targeting/WanderAttackConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistration.h"

namespace Veltor::Common {

class AttackMoveComponent;

class WanderAttackComponent final : public DelayedRegistration {
public:
    WanderAttackComponent(const WanderAttackConfig& config, MtRandom& sharedRandom)
        : DelayedRegistration(config, sharedRandom) {}

    // Null while the entity has none.
    AttackMoveComponent* AttackMove() const noexcept { return attackMove_; }

    void RoamTo(SimEntity& entity, PackedCell cell) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    AttackMoveComponent* attackMove_ = nullptr;
};

} // namespace Veltor::Common
