#pragma once

// The general attack action for components whose readiness is more than
// range and facing (a charge to build up, say): each component fires only
// when its own readiness test passes this tick.

#include "Veltor.Mods.Common/Combat/Attacks/AttackApproachAction.h"

namespace Veltor::Common {

class ReadyCheckApproachAction final : public AttackApproachAction {
public:
    using AttackApproachAction::AttackApproachAction;

    void FireWeapons(SimEntity& entity, AttackComponent& attack, std::span<WeaponMount* const> weapons) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
