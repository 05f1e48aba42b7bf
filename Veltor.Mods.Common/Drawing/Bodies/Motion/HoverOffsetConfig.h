#pragma once

// The bobbing of an airborne entity's picture (see HoverOffset). The rules
// check refuses a non-negative amplitude, a quarter cycle below one tick,
// fall or rise divisors that are not positive, and a hover height below the
// rise divisor, in that order.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class HoverOffsetConfig final : public ConditionalComponentConfig {
public:
    int32_t BobAmplitude = -43;
    // Below this height above the terrain the picture rests at HoverHeight.
    WorldLength MinimumAltitude = WorldLength::Zero;
    int32_t QuarterCycleTicks = 6;
    int32_t FallTicks = 10;
    int32_t RiseTicks = 20;
    int32_t HoverHeight = 43;

    // ContentError naming the first field that breaks its rule.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
