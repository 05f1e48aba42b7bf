/*
 * Runs a production queue whose items take turns at full speed: AdvanceHead advances one item on
 * each unpaused frame and leaves the reordering to TickInTurn. The waiting time is therefore
 * shared between names, which ActiveNameCount counts and DisplayFramesLeft multiplies by.
 */
#include "Veltor.Mods.Common/Production/RoundRobinQueue.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/ProducerOrder.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> RoundRobinQueueConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RoundRobinQueue>(this, context.Entity(), ProductionQueue::GivenFaction(context));
}

const TypeInfo& RoundRobinQueueConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RoundRobinQueueConfig>("RoundRobinQueueConfig").Base<ProductionQueueConfig>().Creatable();
    return info;
}

// Locked items are removed even while everything is paused. When each remaining item is held,
// FirstUnheld returns null and the frame passes without progress.
void RoundRobinQueue::AdvanceHead(SimEntity&, bool allPaused) {
    DropLockedItems();
    if (allPaused) return;
    if (ProductionItem* current = FirstUnheld()) TickInTurn(*current);
}

// Each item of the name is switched, since one left unheld would still be found by FirstUnheld.
void RoundRobinQueue::HoldByName(const std::string& name, bool paused) {
    for (ProductionItem& item : Items())
        if (item.Name() == name) item.SetHold(paused);
}

int32_t RoundRobinQueue::ActiveNameCount() const {
    // Items of one name take their turns together, so each name counts once.
    std::vector<std::string_view> names;
    // Active items named A, A and B give 2. A name whose items are all paused or done adds
    // nothing.
    for (const ProductionItem& item : QueuedItems())
        if (IsActive(item) && std::find(names.begin(), names.end(), item.Name()) == names.end())
            names.push_back(item.Name());
    return static_cast<int32_t>(names.size());
}

// With two active names an item of 300 frames shows 600. The product is formed in 64 bits so that
// it can exceed int32 before being saturated.
int32_t RoundRobinQueue::DisplayFramesLeft(const ProductionItem& item) const {
    return SaturatingCast<int32_t>(static_cast<int64_t>(item.ShownFramesLeft()) * ActiveNameCount());
}

const TypeInfo& RoundRobinQueue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RoundRobinQueue>("RoundRobinQueue").Base<ProductionQueue>();
    return info;
}

} // namespace Veltor::Common
