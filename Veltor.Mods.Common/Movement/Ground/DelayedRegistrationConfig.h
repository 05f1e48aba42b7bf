#pragma once

// The rules of an entity that roams while it is idle: after an idle delay
// drawn from MinIdleDelay..MaxIdleDelay-1 it picks a cell RoamRadius cells
// away in a random direction and moves there. A pick outside the map is a
// miss, and every ShrinkAfterMisses misses in a row shrink the radius by one
// until a pick succeeds; a cell whose terrain type is in AvoidTerrain is
// skipped. A maximum below the minimum, or ShrinkAfterMisses below 1, is
// refused when the rules are loaded.
//
//     IdleRoaming:
//         RoamRadius: 3
//         MinIdleDelay: 50
//         MaxIdleDelay: 150
//         AvoidTerrain: Water, Cliff

#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>
#include <set>
#include <string>

namespace Veltor::Common {

class DelayedRegistrationConfig : public ConditionalComponentConfig {
public:
    std::set<std::string> AvoidTerrain;
    int32_t RoamRadius = 1;
    int32_t ShrinkAfterMisses = 5;
    int32_t MinIdleDelay = 0;
    int32_t MaxIdleDelay = 0;

    // ContentError naming the fields when the delays are reversed or
    // ShrinkAfterMisses is below 1.
    void CheckRoaming() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
