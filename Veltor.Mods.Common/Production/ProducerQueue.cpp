#include "Veltor.Mods.Common/Production/ProducerQueue.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

void ProducerQueueConfig::Validate() const {
    ProductionQueueConfig::Validate();
    if (ProducerCountPercent.empty())
        throw ArgumentError(fmt::format("The producer queue '{}' needs at least one ProducerCountPercent.", QueueKind),
                            "ProducerCountPercent");
}

void ProducerQueueConfig::RuleSetLoaded(const RuleSet&, const RuleSetHookOwner&) { Validate(); }

std::unique_ptr<Object> ProducerQueueConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ProducerQueue>(this, context.Entity(), ProductionQueue::GivenFaction(context));
}

const TypeInfo& ProducerQueueConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProducerQueueConfig>("ProducerQueueConfig")
                                      .Base<ProductionQueueConfig>()
                                      .Field("ProducerCountPercent", &ProducerQueueConfig::ProducerCountPercent)
                                      .Field("ScaleByProducerCount", &ProducerQueueConfig::ScaleByProducerCount)
                                      .Creatable();
    return info;
}

ProducerQueue::ProducerQueue(const ProducerQueueConfig* config, SimEntity& entity, std::optional<std::string> faction)
    : ProductionQueue(config, entity, std::move(faction)), producerConfig_(config) {}

bool ProducerQueue::IsProducer(const ProducerPair& pair, std::string_view productionType) const {
    return IsProducingCandidate(&Entity(), productionType, pair);
}

std::vector<ProducerPair> ProducerQueue::QueueProducers(std::string_view productionType) const {
    std::vector<ProducerPair> producers;
    for (const ProducerPair& pair : ProducerPairs(Entity()))
        if (IsProducer(pair, productionType)) producers.push_back(pair);
    OrderForProducing(producers);
    return producers;
}

std::string ProducerQueue::GroupOf(const EntityDescriptor& descriptor) const {
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    if (UnlockAll() || producible == nullptr || !producible->ProductionType.has_value()) return QueueConfig().QueueKind;
    return *producible->ProductionType;
}

void ProducerQueue::Tick(SimEntity& entity) {
    bool anyProducer = false;
    bool anyRunning = false;
    for (const ProducerPair& pair : ProducerPairs(entity)) {
        if (!IsProducer(pair, QueueConfig().QueueKind)) continue;
        anyProducer = true;
        anyRunning = anyRunning || !pair.Producer->IsPaused();
    }
    enabled_ = anyProducer && FactionAllowed();
    if (!enabled_) RefundAll();
    SetActive(enabled_);
    AdvanceHead(entity, !anyRunning);
}

bool ProducerQueue::Deliver(const EntityDescriptor& descriptor) {
    const ProductionItem* item = FinishedItemOf(descriptor);
    if (item == nullptr) return false;
    const std::string group = GroupOf(descriptor);
    const std::vector<ProducerPair> producers = QueueProducers(group);
    if (producers.empty()) {
        CancelByName(descriptor.Name(), 1);
        return false;
    }
    TypeIndexedSet inits;
    AddProducedInits(descriptor, inits);
    for (const ProducerPair& pair : producers)
        if (pair.Producer->Produce(*pair.Entity, descriptor, group, inits, item->Price())) {
            Retire(*item);
            return true;
        }
    return false;
}

ProducerPair ProducerQueue::PickProducer() const {
    const std::vector<ProducerPair> producers = QueueProducers(QueueConfig().QueueKind);
    for (const ProducerPair& pair : producers)
        if (!pair.Producer->IsPaused()) return pair;
    return producers.empty() ? ProducerPair{&Entity(), nullptr} : producers.front();
}

int32_t ProducerQueue::FramesFor(const EntityDescriptor& descriptor, const ProducibleConfig& producible) const {
    if (InstantBuild()) return 0;
    const int32_t t = ProductionQueue::FramesFor(descriptor, producible);
    if (!producerConfig_->ScaleByProducerCount) return t;
    const std::vector<int32_t>& percents = producerConfig_->ProducerCountPercent;
    if (percents.empty()) throw IndexOutOfRangeError("The producer queue has no ProducerCountPercent.");
    const std::string group = GroupOf(descriptor);
    int64_t working = 0;
    for (const ProducerPair& pair : ProducerPairs(Entity()))
        if (CountsForBuildDuration(&Entity(), group, pair)) ++working;
    const int64_t counted = std::clamp<int64_t>(working, 1, static_cast<int64_t>(percents.size()));
    const std::size_t index = static_cast<std::size_t>(counted - 1);
    return SaturatingCast<int32_t>(static_cast<int64_t>(percents[index]) * t / 100);
}

std::vector<const EntityDescriptor*> ProducerQueue::ListedTypes() const {
    return enabled_ ? ProductionQueue::ListedTypes() : std::vector<const EntityDescriptor*>{};
}

std::vector<const EntityDescriptor*> ProducerQueue::UnlockedTypes() const {
    return enabled_ ? ProductionQueue::UnlockedTypes() : std::vector<const EntityDescriptor*>{};
}

const TypeInfo& ProducerQueue::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProducerQueue>("ProducerQueue").Base<ProductionQueue>();
    return info;
}

} // namespace Veltor::Common
