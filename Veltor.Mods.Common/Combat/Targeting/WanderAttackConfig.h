#pragma once

// Wandering that fights on the way: the wander rules, with an attack-move
// order for each step.

#include "Veltor.Mods.Common/Movement/Ground/DelayedRegistrationConfig.h"

namespace Veltor::Common {

class WanderAttackConfig : public DelayedRegistrationConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
