#pragma once

// A producer queue (see ProducerQueueConfig) that advances its items in
// turn. With n items in progress (n above 1) it advances on one frame in
// ParallelCountPercent[n - 1] / 100 + 1 (the last entry for more), and the
// time it shows for an item is scaled alike.

#include "Veltor.Mods.Common/Production/ProducerQueueConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class RoundRobinProducerQueueConfig : public ProducerQueueConfig {
public:
    std::vector<int32_t> ParallelCountPercent = {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};

    // The producer queue's checks, and ArgumentError for an empty
    // ParallelCountPercent.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
