#pragma once

// A producer queue (see ProducerQueue) that advances its items in turn:
// each frame the first item not on hold advances, and when it made progress
// every item of its name moves to the back. With several items in progress
// it advances less often (see RoundRobinProducerQueueConfig). Pausing holds
// every item of the name.

#include "Veltor.Mods.Common/Production/ProducerQueue.h"
#include "Veltor.Mods.Common/Production/RoundRobinProducerQueueConfig.h"

namespace Veltor::Common {

class RoundRobinProducerQueue : public ProducerQueue {
public:
    RoundRobinProducerQueue(const RoundRobinProducerQueueConfig* config, SimEntity& entity,
                            std::optional<std::string> faction = std::nullopt);

    const RoundRobinProducerQueueConfig& Config() const noexcept { return *roundConfig_; }
    int32_t StepCountdown() const noexcept { return stepCountdown_; }

    void AdvanceHead(SimEntity& entity, bool allPaused) override;
    void HoldByName(const std::string& name, bool paused) override;
    // The item's shown time, times the items in progress and their
    // percentage; an item while none is in progress shows its own.
    int32_t DisplayFramesLeft(const ProductionItem& item) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    int32_t ParallelPercent(int32_t inProgress) const;

    const RoundRobinProducerQueueConfig* roundConfig_;
    int32_t stepCountdown_ = 0;
};

} // namespace Veltor::Common
