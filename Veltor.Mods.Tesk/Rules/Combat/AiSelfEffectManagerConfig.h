#pragma once

// The timed self-effects of a computer participant, on the participant's
// own entity: which units carry one, how often they are looked at, and
// when one is set off. Distances are in cells.
//
//     AiSelfEffectManager:
//         UnitTypes: striker
//         CheckInterval: 25
//         ScanRadius: 3
//         HealthPercent: 50
//         EnemyCount: 3

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class AiSelfEffectManagerConfig final : public ConditionalComponentConfig {
public:
    std::set<std::string> UnitTypes;
    int32_t CheckInterval = 25;
    // Enemy units this near count for the effect where the unit stands.
    int32_t ScanRadius = 3;
    // Set off where it stands with an enemy unit near once worn down to
    // this share of its hit points, or with EnemyCount of them near.
    int32_t HealthPercent = 50;
    int32_t EnemyCount = 3;

    // ContentError naming the setting for a CheckInterval below 1, a
    // negative ScanRadius or an EnemyCount below 1.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    void CheckSettings(std::string_view owner) const;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
