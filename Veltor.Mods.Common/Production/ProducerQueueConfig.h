#pragma once

// A production queue whose producers are any of the owner's entities with
// an enabled ProductionExitSpawner of its type (see ProducerQueue); it
// usually sits on the participant's own entity. With ScaleByProducerCount
// the build time is ProducerCountPercent[n - 1] percent of the usual one for
// n such producers (the last entry for more).

#include "Veltor.Mods.Common/Production/ProductionQueueConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class ProducerQueueConfig : public ProductionQueueConfig {
public:
    std::vector<int32_t> ProducerCountPercent = {100, 85, 75, 68, 62, 58, 55};
    bool ScaleByProducerCount = false;

    // The base checks, and ArgumentError for an empty ProducerCountPercent.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
