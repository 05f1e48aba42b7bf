#pragma once

// The toggled abilities of a computer participant, on the participant's own
// entity: every CheckInterval ticks each armed toggled timer that is off is
// switched on once an enemy it sees stands within EnemyRange (world units)
// of one of its providers; an EnemyRange of 0 switches it on as soon as it is
// armed.
//
//     AiToggledChargeManager:
//         CheckInterval: 25
//         EnemyRange: 7168

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Tesk {

class AiToggledChargeManagerConfig final : public ConditionalComponentConfig {
public:
    int32_t CheckInterval = 25;
    int32_t EnemyRange = 7168;

    // ContentError naming the field for a CheckInterval below 1 or a
    // negative EnemyRange.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
