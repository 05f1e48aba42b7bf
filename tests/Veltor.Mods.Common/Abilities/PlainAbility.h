#pragma once

// A charged ability with nothing of its own: the shared base as it stands,
// for the tests, the benchmark and the fuzz target.

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbility.h"
#include "Veltor.Mods.Common/Abilities/ChargedAbilityConfig.h"

#include <memory>

namespace Veltor::Common::Testing {

class PlainAbilityConfig final : public ChargedAbilityConfig {
public:
    PlainAbilityConfig() : ChargedAbilityConfig("PlainAbilityConfig") {}
    std::unique_ptr<Object> Create(EntityInitContext& context) const override {
        return std::make_unique<ChargedAbility>(context.Entity(), *this);
    }
    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<PlainAbilityConfig>("PlainAbilityConfig").Base<ChargedAbilityConfig>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common::Testing
