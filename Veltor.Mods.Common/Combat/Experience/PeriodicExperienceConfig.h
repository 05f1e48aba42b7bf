#pragma once

// Gives the entity Points experience points every IntervalTicks + 1 ticks,
// the first InitialDelay + 1 ticks after creation. Disabling it restarts the
// full interval; its second condition pauses it with the countdown held.
//
//     PeriodicExperience:
//         IntervalTicks: 250
//         Points: 10

#include "Veltor.Mods.Common/Interfaces/TwoConditionComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class PeriodicExperienceConfig : public TwoConditionComponentConfig {
public:
    int32_t IntervalTicks = 50;
    int32_t InitialDelay = 0;
    int32_t Points = 15;

    // ContentError for a descriptor without experience levels to gain into,
    // and for negative Points.
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
