#pragma once

// A production queue that advances its items in turn: each frame the first
// item not on hold advances, and when it made progress every item of its
// name moves to the back. Pausing holds every item of the name; the time
// shown for an item is its own times the number of names in progress (0
// when every item is paused or done), saturating at the int32 bounds.

#include "Veltor.Mods.Common/Production/ProductionQueue.h"
#include "Veltor.Mods.Common/Production/RoundRobinQueueConfig.h"

namespace Veltor::Common {

class RoundRobinQueue : public ProductionQueue {
public:
    RoundRobinQueue(const RoundRobinQueueConfig* config, SimEntity& entity,
                    std::optional<std::string> faction = std::nullopt)
        : ProductionQueue(config, entity, std::move(faction)) {}

    void AdvanceHead(SimEntity& entity, bool allPaused) override;
    void HoldByName(const std::string& name, bool paused) override;
    int32_t DisplayFramesLeft(const ProductionItem& item) const override;
    // The distinct names of the items neither paused nor done.
    int32_t ActiveNameCount() const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
