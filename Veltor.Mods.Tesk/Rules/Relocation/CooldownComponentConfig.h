#pragma once

// A cooldown that an entity's relocation waits for: after each move it runs
// Cooldown ticks again, counting down while the component is enabled and
// its second condition does not pause it.
//
//     CooldownComponent:
//         Cooldown: 750

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>

namespace Veltor::Tesk {

class CooldownComponentConfig : public Common::TwoConditionComponentConfig {
public:
    int32_t Cooldown = 0;

    // ContentError for a negative Cooldown.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
