#pragma once

// An overlay of the entity's image that loops its sequence from
// construction on and is shown only while the entity is producing: while
// one of the production queues that serve it is enabled, holds an item
// that has started and is not paused, and names this entity the producer
// of its work. A queue serves the entity when one of the entity's producer
// configurations produces the queue's type and the overlay admits that
// type. The queues are those of the entity, or, when it has none that
// serve it, those of its owner's entity; they are gathered at the end of
// the frame the entity enters the world (hidden until then) and again at
// once on every owner change. Damage-state changes switch the loop to its
// variant in place; pausing freezes it without hiding it.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/States/ProductionOverlayConfig.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlay.h"
#include "Veltor.Mods.Common/Health/DamageInterfaces.h"

#include <optional>
#include <vector>

namespace Veltor::Common {

class ProductionExitSpawnerConfig;
class ProductionQueue;

class ProductionOverlay : public SequenceOverlay,
                          public AddedToWorldListener,
                          public OwnerChangedListener,
                          public DamageStateListener {
public:
    // The errors of the sequence overlay.
    ProductionOverlay(EntityInitContext& init, const ProductionOverlayConfig& config);

    const ProductionOverlayConfig& Config() const noexcept { return *config_; }
    // None until the first refresh.
    const std::optional<std::vector<ProductionQueue*>>& Queues() const noexcept { return queues_; }
    bool IsProducing() const;
    // The queues of the source that serve the entity, else those of the
    // source's owner's entity.
    void Refresh(SimEntity& source);

    void AddedToWorld(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject*) override { Refresh(entity); }
    void OnDamageStateChanged(SimEntity& entity, const DamageEvent& event) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool Serves(const ProductionQueue& queue) const;
    bool IsProducingAt(const ProductionQueue& queue) const;
    void AddServingQueues(const SimEntity& holder, std::vector<ProductionQueue*>& queues) const;

    const ProductionOverlayConfig* config_;
    SimEntity* entity_;
    std::vector<const ProductionExitSpawnerConfig*> productionInfos_;
    std::optional<std::vector<ProductionQueue*>> queues_;
};

} // namespace Veltor::Common
