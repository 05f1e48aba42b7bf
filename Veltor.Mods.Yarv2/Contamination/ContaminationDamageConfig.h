#pragma once

// The rules of an entity that is hurt by contaminated ground: every
// IntervalTicks ticks the level of its cell in the named contamination
// layer deals DamagePerStep for each whole LevelStep.
//
//     ContaminationDamage:
//         DamagePerStep: 500
//         LevelStep: 100
//         DamageKinds: radiation

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Weapons/DamageRecord.h"
#include "Veltor.Mods.Yarv2/Contamination/BuiltInRuleNames.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class ContaminationDamageConfig final : public ConditionalComponentConfig {
public:
    std::string LayerName{BuiltInRuleNames::ContaminationLayer};
    DamageKindSet DamageKinds;
    int32_t DamagePerStep = 500;
    int32_t LevelStep = 100;
    int32_t IntervalTicks = 16;

    // ContentError naming the entity type for a LevelStep below 1 (0
    // divides, a negative one would heal).
    void Validate(std::string_view entityType) const;
    // The base check, Validate, then ContentError unless the rules' world
    // has exactly one layer named LayerName.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Yarv2
