#pragma once

// An attack component that never moves or turns for its target: its attack
// action fires for as long as the target stays within reach.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"

namespace Veltor::Common {

class StationaryAttackComponent final : public AttackComponent {
public:
    StationaryAttackComponent(SimEntity& entity, const AttackComponentConfig& config)
        : AttackComponent(entity, config) {}

    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
