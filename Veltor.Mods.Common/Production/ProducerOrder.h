#pragma once

// The tests and orderings production queues use to pick among the
// producers of their owner and among their items. A producer is an entity
// with a ProductionExitSpawner whose ProducedTypes lists the queue's type; names
// and types compare as exact text.

#include "Veltor.Mods.Common/Production/ProductionItem.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProductionExitSpawner;

struct ProducerPair {
    SimEntity* Entity = nullptr;
    ProductionExitSpawner* Producer = nullptr;
};

inline bool IsUnpaused(const ProductionItem& item) noexcept { return !item.OnHold(); }
inline bool IsActive(const ProductionItem& item) noexcept { return !item.OnHold() && !item.Finished(); }
// The item a rotating queue works on: the first one not paused; null when
// all are.
const ProductionItem* CurrentItem(std::span<const ProductionItem> items);
// The items neither paused nor done, repeats of a name counted.
int32_t CountActive(std::span<const ProductionItem> items);
// A done item of the name (the kind a producer is about to hand over).
bool IsDoneItemFor(const ProductionItem& item, std::string_view name) noexcept;
// The first done item of the name, wherever it stands; null for none.
const ProductionItem* FindDoneItem(std::span<const ProductionItem> items, std::string_view name);
// Moves every item of the current item's name, in list order, to the end.
void MoveSameNameToEnd(std::vector<ProductionItem>& items, const std::string& currentName);

// A producer the queue may hand an item to: of the queue entity's owner,
// enabled, producing for the queue type (paused ones pass: the producing
// walk skips them itself). NullReferenceError for a missing entity.
bool IsProducingCandidate(const SimEntity* queueEntity, std::string_view queueType, const ProducerPair& pair);
// A producer that counts towards the build duration: enabled, not paused,
// of the queue entity's owner and producing for the queue type.
bool CountsForBuildDuration(const SimEntity* queueEntity, std::string_view queueType, const ProducerPair& pair);

// The world's producer pairs in registry order.
std::vector<ProducerPair> ProducerPairs(const SimEntity& anyEntity);
// Stable orders: unpaused before paused, then marked before unmarked, then
// by ascending entity ID (the most likely producer), and the same without
// the paused key (the order in which producing tries them).
void OrderForMostLikelyProducer(std::vector<ProducerPair>& pairs);
void OrderForProducing(std::vector<ProducerPair>& pairs);

} // namespace Veltor::Common
