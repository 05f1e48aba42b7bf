#pragma once

// The settings of an entity that, whenever it has nothing to do, goes to
// rest on the nearest free landing pad of its owner within SearchRange
// (IdleLandingSpotComponent):
//
//     IdleLandingSpot:
//         SearchRange: 5120
//         MinRetryDelay: 10
//         MaxRetryDelay: 15
//
// Without a free pad it waits a random MinRetryDelay..MaxRetryDelay ticks
// and looks again.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class IdleLandingSpotConfig final : public ConditionalComponentConfig {
public:
    WorldLength SearchRange{5120};
    int32_t MinRetryDelay = 10;
    int32_t MaxRetryDelay = 15;

    // ContentError for a maximum delay below the minimum.
    void CheckDelays() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
