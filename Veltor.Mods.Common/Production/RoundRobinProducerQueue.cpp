/*
 * Runs a producer queue whose items take turns and slow each other down. The config checks its
 * percentages when the rules load, and Create hands the same config to the queue, which reads it
 * on each step. AdvanceHead counts the active items, lets a countdown skip frames while there are
 * several, and passes the chosen item to TickInTurn. DisplayFramesLeft scales an item's time by
 * the same count and percentage, so the two methods must go on sharing ParallelPercent.
 */
#include "Veltor.Mods.Common/Production/RoundRobinProducerQueue.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// The base checks run first, so their error is the one reported when both would fail.
void RoundRobinProducerQueueConfig::Validate() const {
    ProducerQueueConfig::Validate();
    // ParallelPercent takes the last entry for large counts, and an empty list has no last entry.
    if (ParallelCountPercent.empty())
        throw ArgumentError(
            fmt::format("The round-robin producer queue '{}' needs at least one ParallelCountPercent.", QueueKind),
            "ParallelCountPercent");
}

void RoundRobinProducerQueueConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { Validate(); }

std::unique_ptr<Object> RoundRobinProducerQueueConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RoundRobinProducerQueue>(this, context.Entity(), ProductionQueue::GivenFaction(context));
}

const TypeInfo& RoundRobinProducerQueueConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RoundRobinProducerQueueConfig>("RoundRobinProducerQueueConfig")
            .Base<ProducerQueueConfig>()
            .Field("ParallelCountPercent", &RoundRobinProducerQueueConfig::ParallelCountPercent)
            .Creatable();
    return info;
}

// The config pointer is kept a second time under its derived type to reach ParallelCountPercent.
// The queue doesn't own it, so the config must outlive the queue.
RoundRobinProducerQueue::RoundRobinProducerQueue(const RoundRobinProducerQueueConfig* config, SimEntity& entity,
                                                 std::optional<std::string> faction)
    : ProducerQueue(config, entity, std::move(faction)), roundConfig_(config) {}

// Entry n - 1 belongs to n items, clamped at both ends. With the default list 3 items give 300, 15
// items give the last entry, 1000, and 0 items give the first, 100.
int32_t RoundRobinProducerQueue::ParallelPercent(int32_t inProgress) const {
    const std::vector<int32_t>& percents = roundConfig_->ParallelCountPercent;
    if (percents.empty()) throw IndexOutOfRangeError("The round-robin producer queue has no ParallelCountPercent.");
    // Raising a negative value to 0 must come before the cast, since -1 as size_t would be huge
    // and select the last entry.
    const std::size_t index = std::min(static_cast<std::size_t>(std::max(inProgress - 1, 0)), percents.size() - 1);
    return percents[index];
}

// Locked items are dropped before the pause check, so they leave a paused queue too, and before
// the count, so they don't slow the rest.
void RoundRobinProducerQueue::AdvanceHead(SimEntity&, bool allPaused) {
    DropLockedItems();
    if (allPaused) return;
    ProductionItem* current = FirstUnheld();
    if (current == nullptr) return;
    const int32_t inProgress = CountActive(QueuedItems());
    // A lone item or instant building skips the countdown and leaves its value as it stands.
    if (inProgress - 1 > 0 && !InstantBuild()) {
        // With two items at 200 the countdown goes from 0 to -100, the item advances and the
        // countdown becomes 200; the next two frames bring 100 and 0 and return, and the third
        // advances again. That is one frame in three.
        stepCountdown_ -= 100;
        if (stepCountdown_ >= 0) return;
        // The countdown is replaced, not added to, so whatever it went below zero is lost. At 150
        // it runs 50, then -50, giving one advance in two frames.
        stepCountdown_ = ParallelPercent(inProgress);
    }
    TickInTurn(*current);
}

// Holding a single item would let FirstUnheld pick the next one of that name, so the whole name is
// switched together.
void RoundRobinProducerQueue::HoldByName(const std::string& name, bool paused) {
    for (ProductionItem& item : Items())
        if (item.Name() == name) item.SetHold(paused);
}

// An item showing 500 frames with two in progress at 200 percent gives 500 * 2 * 200 / 100 = 2000.
// Dividing last keeps the part of a percentage that isn't a whole hundred, and the 64-bit product
// is saturated back to int32.
int32_t RoundRobinProducerQueue::DisplayFramesLeft(const ProductionItem& item) const {
    const int32_t shown = item.ShownFramesLeft();
    const int32_t inProgress = CountActive(QueuedItems());
    // Without this an entirely held queue would show 0, because the count is a factor of the
    // product.
    if (inProgress < 1) return shown;
    return SaturatingCast<int32_t>(static_cast<int64_t>(shown) * inProgress * ParallelPercent(inProgress) / 100);
}

const TypeInfo& RoundRobinProducerQueue::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RoundRobinProducerQueue>("RoundRobinProducerQueue").Base<ProducerQueue>();
    return info;
}

} // namespace Veltor::Common
