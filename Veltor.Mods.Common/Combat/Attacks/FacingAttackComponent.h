#pragma once

// An attack component that is ready only while the entity faces its target
// within the aim tolerance. Its attacks approach the target with the
// general attack action, which turns the entity towards it.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponent.h"

namespace Veltor::Common {

class FacingAttackComponent final : public AttackComponent {
public:
    FacingAttackComponent(SimEntity& entity, const AttackComponentConfig& config) : AttackComponent(entity, config) {}

    bool CanAttackNow(SimEntity& entity, const CommandTarget& target) const override;
    // The source plays no part in the approach.
    std::shared_ptr<EntityAction> GetAttackAction(SimEntity& entity, AttackSource source, const CommandTarget& target,
                                                  bool allowMove, bool forced,
                                                  std::optional<ArgbColor> lineColour) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
