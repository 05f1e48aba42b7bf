#pragma once

// The settings of an attack component that never moves or turns: those of
// every attack component.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class StationaryAttackComponentConfig final : public AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
