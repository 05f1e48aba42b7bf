#pragma once

// The settings of an attack that charges up and then strikes its target a
// few times in a row: the charges it holds when full, how many ticks one
// spent charge takes to come back, the ticks between the start of a cycle
// and its first strike (with the sound played as the charging begins) and
// the ticks between two strikes of one cycle.

#include "Veltor.Mods.Common/Combat/Attacks/AttackComponentConfig.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor::Tesk {

class StrikingAttackComponentConfig final : public Common::AttackComponentConfig {
public:
    int32_t MaxCharges = 1;
    int32_t ReloadDelay = 120;
    int32_t ChargeDelay = 0;
    int32_t StrikeInterval = 3;
    std::string StrikeSound;

    // ContentError naming the setting for MaxCharges below 1 or a negative
    // delay or interval.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    void CheckTimings(std::string_view owner) const;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
