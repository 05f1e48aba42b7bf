#pragma once

// The settings of an attack component that fires at the target it holds
// by itself, every tick: those of every attack component.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <memory>

namespace Veltor::Tesk {

class HoldingAttackComponentConfig final : public Common::AttackComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
