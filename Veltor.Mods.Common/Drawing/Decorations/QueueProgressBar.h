#pragma once

// The bar of the queue item nearest to completion: of the started items of
// the queue, the one with the fewest frames left (the first of equals),
// and of it the part of the price already paid (1 for an item that costs
// nothing). Worked out each tick while enabled and kept (Fill); 0 without
// a started item. The queue is the entity's first of the configured type,
// else its owner's, found again when the entity changes hands. The value
// is 0 while disabled and for viewers not allied with the owner.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Decorations/QueueProgressBarConfig.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/ProgressDisplay.h"

namespace Veltor::Common {

class ProductionQueue;

class QueueProgressBar final : public ConditionalComponentOf<QueueProgressBarConfig>,
                               public ProgressDisplay,
                               public TickingComponent,
                               public OwnerChangedListener {
public:
    // The entity and the configuration must outlive the component.
    QueueProgressBar(const SimEntity& entity, const QueueProgressBarConfig& config) noexcept
        : ConditionalComponentOf(&config), entity_(&entity) {}

    const ProductionQueue* Queue() const noexcept { return queue_; }
    float Fill() const noexcept { return fill_; }

    void Tick(SimEntity& entity) override;
    void OwnerChanged(SimEntity& entity, ParticipantObject* oldOwner, ParticipantObject* newOwner) override;

    float Value() const;
    float ProgressFraction() const override { return Value(); }
    ArgbColor ProgressColour() const override { return Config().Colour; }
    float ProgressSecondValue() const override { return 0; }
    bool ProgressFlag() const override { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;

private:
    void FindQueue(const SimEntity& entity, const ParticipantObject* owner);

    const SimEntity* entity_;
    const ProductionQueue* queue_ = nullptr;
    float fill_ = 0.0f;
};

} // namespace Veltor::Common
