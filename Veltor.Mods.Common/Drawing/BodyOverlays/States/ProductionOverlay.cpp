/*
 * Shows a looping overlay while production work is assigned to this entity. The constructor
 * collects the entity's spawner configurations, Refresh uses them to pick the queues that matter,
 * and the predicate given to the base class asks those queues for their state whenever it is
 * called. Refresh runs at the end of the frame of entering the world and on owner changes, so
 * queues that appear at other times are not picked up until the next of these.
 */
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlay.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Health/DamageEvent.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawnerConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <algorithm>
#include <memory>

namespace Veltor::Common {

ProductionOverlay::ProductionOverlay(EntityInitContext& init, const ProductionOverlayConfig& config)
    : SequenceOverlay(init, config, "production overlay", [this] { return IsProducing(); }), config_(&config),
      entity_(&init.Entity()) {
    if (const EntityDescriptor* descriptor = entity_->Descriptor())
        for (const ProductionExitSpawnerConfig* info : descriptor->ConfigsOfType<ProductionExitSpawnerConfig>())
            productionInfos_.push_back(info);
    // The plain sequence, not its damage variant, until the state changes.
    PlayRepeating(config.Sequence);
}

// Both filters must pass. With QueueTypes holding only "vehicle", an "infantry" queue is refused
// even if a spawner produces for it; with no spawner configurations no queue is accepted, whatever
// QueueTypes says.
bool ProductionOverlay::Serves(const ProductionQueue& queue) const {
    const std::string& type = queue.QueueConfig().QueueType();
    if (!config_->QueueTypes.empty() && !config_->QueueTypes.contains(type)) return false;
    return std::any_of(productionInfos_.begin(), productionInfos_.end(),
                       [&type](const ProductionExitSpawnerConfig* info) { return info->ProducesFor(type); });
}

void ProductionOverlay::AddServingQueues(const SimEntity& holder, std::vector<ProductionQueue*>& queues) const {
    for (ProductionQueue& queue : holder.All<ProductionQueue>())
        if (Serves(queue)) queues.push_back(&queue);
}

// The fallback depends on serving queues, not on queues as such: an entity whose own queues all
// fail Serves still gets those of its owner's entity. The two sources are never mixed.
void ProductionOverlay::Refresh(SimEntity& source) {
    std::vector<ProductionQueue*> queues;
    AddServingQueues(source, queues);
    if (queues.empty() && source.Owner() != nullptr && source.Owner()->ParticipantEntity() != nullptr)
        AddServingQueues(*source.Owner()->ParticipantEntity(), queues);
    // The list is replaced as a whole, so queues of a former owner drop out. An empty list differs
    // from an unset one for callers of Queues, but IsProducing answers false for both.
    queues_ = std::move(queues);
}

bool ProductionOverlay::IsProducingAt(const ProductionQueue& queue) const {
    if (!queue.Active()) return false;
    const std::vector<ProductionItem>& items = queue.QueuedItems();
    // One and the same item must be started and not on hold. A started item on hold next to a
    // waiting item that has not started does not count as work.
    const bool working = std::any_of(items.begin(), items.end(),
                                     [](const ProductionItem& item) { return !item.OnHold() && item.TimeFixed(); });
    // Several entities may serve one queue, so the producer it picks is compared with this entity;
    // the others stay hidden. The pick is asked for last, after the tests on the queue's own
    // state.
    return working && queue.PickProducer().Entity == entity_;
}

bool ProductionOverlay::IsProducing() const {
    if (!queues_) return false;
    return std::any_of(queues_->begin(), queues_->end(),
                       [this](const ProductionQueue* queue) { return IsProducingAt(*queue); });
}

void ProductionOverlay::AddedToWorld(SimEntity& entity) {
    // The task may run after the entity left; then it does nothing.
    std::weak_ptr<SimEntity> held = entity.weak_from_this();
    // The task holds a plain pointer to this component, which dies with its entity, so the weak
    // pointer must be locked before the component is touched.
    entity.World().AddFrameEndTask([this, held](SimulationWorld&) {
        std::shared_ptr<SimEntity> self = held.lock();
        if (self != nullptr && !self->Disposed()) Refresh(*self);
    });
}

void ProductionOverlay::OnDamageStateChanged(SimEntity&, const DamageEvent& event) {
    // The state is taken from the event and not read back from the entity.
    ShowDamageState(static_cast<int32_t>(event.NewState));
}

const TypeInfo& ProductionOverlay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProductionOverlay>("ProductionOverlay")
                                      .Base<SequenceOverlay>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<OwnerChangedListener>()
                                      .Interface<DamageStateListener>();
    return info;
}

} // namespace Veltor::Common
