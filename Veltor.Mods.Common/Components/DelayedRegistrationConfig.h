#pragma once

// The rules of an entity that wanders while it is idle: how far from where
// it stands it picks the next cell, and how many idle ticks it waits before
// each step (drawn from MinWanderDelay..MaxWanderDelay-1). A maximum below
// the minimum is refused when the rules are loaded.

#include "Veltor.Game/Simulation/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class DelayedRegistrationConfig : public ConditionalComponentConfig {
public:
    int32_t WanderRadiusCells = 4;
    int32_t MinWanderDelay = 50;
    int32_t MaxWanderDelay = 150;

    // ContentError naming both delays when the maximum is below the minimum.
    void CheckWanderDelays() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
