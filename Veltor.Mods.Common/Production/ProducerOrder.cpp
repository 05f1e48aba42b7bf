#include "Veltor.Mods.Common/Production/ProducerOrder.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace Veltor::Common {

namespace {

void RequireEntities(const SimEntity* queueEntity, const ProducerPair& pair) {
    if (pair.Entity == nullptr || pair.Producer == nullptr)
        throw NullReferenceError("A producer pair needs its entity and its producer.");
    if (queueEntity == nullptr) throw NullReferenceError("The production queue has no entity.");
}

bool ProducesForOwner(const SimEntity* queueEntity, std::string_view queueType, const ProducerPair& pair) {
    return pair.Entity->Owner() == queueEntity->Owner() && pair.Producer->SpawnerConfig().ProducesFor(queueType);
}

} // namespace

const ProductionItem* CurrentItem(std::span<const ProductionItem> items) {
    for (const ProductionItem& item : items)
        if (IsUnpaused(item)) return &item;
    return nullptr;
}

int32_t CountActive(std::span<const ProductionItem> items) {
    return static_cast<int32_t>(std::count_if(items.begin(), items.end(), IsActive));
}

bool IsDoneItemFor(const ProductionItem& item, std::string_view name) noexcept {
    return item.Finished() && item.Name() == name;
}

const ProductionItem* FindDoneItem(std::span<const ProductionItem> items, std::string_view name) {
    for (const ProductionItem& item : items)
        if (IsDoneItemFor(item, name)) return &item;
    return nullptr;
}

void MoveSameNameToEnd(std::vector<ProductionItem>& items, const std::string& currentName) {
    std::stable_partition(items.begin(), items.end(),
                          [&currentName](const ProductionItem& item) { return item.Name() != currentName; });
}

bool IsProducingCandidate(const SimEntity* queueEntity, std::string_view queueType, const ProducerPair& pair) {
    RequireEntities(queueEntity, pair);
    if (pair.Producer->IsDisabled()) return false;
    return ProducesForOwner(queueEntity, queueType, pair);
}

bool CountsForBuildDuration(const SimEntity* queueEntity, std::string_view queueType, const ProducerPair& pair) {
    if (pair.Producer == nullptr) throw NullReferenceError("A producer pair needs its producer.");
    if (pair.Producer->IsDisabled() || pair.Producer->IsPaused()) return false;
    RequireEntities(queueEntity, pair);
    return ProducesForOwner(queueEntity, queueType, pair);
}

std::vector<ProducerPair> ProducerPairs(const SimEntity& anyEntity) {
    std::vector<ProducerPair> pairs;
    for (const auto& [entity, producer] : anyEntity.World().Components().All<ProductionExitSpawner>())
        pairs.push_back({entity, producer});
    return pairs;
}

void OrderForMostLikelyProducer(std::vector<ProducerPair>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const ProducerPair& a, const ProducerPair& b) {
        const auto key = [](const ProducerPair& p) {
            return std::tuple(p.Producer->IsPaused(), !ExclusiveProducerMark::IsMarked(*p.Entity), p.Entity->ID());
        };
        return key(a) < key(b);
    });
}

void OrderForProducing(std::vector<ProducerPair>& pairs) {
    std::stable_sort(pairs.begin(), pairs.end(), [](const ProducerPair& a, const ProducerPair& b) {
        const auto key = [](const ProducerPair& p) {
            return std::pair(!ExclusiveProducerMark::IsMarked(*p.Entity), p.Entity->ID());
        };
        return key(a) < key(b);
    });
}

} // namespace Veltor::Common
