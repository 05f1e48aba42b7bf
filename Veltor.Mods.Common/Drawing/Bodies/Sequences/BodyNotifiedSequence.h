#pragma once

// Plays its sequence once on the named body when a delivery for the entity
// is coming (while enabled), and returns the body to its default when the
// delivery arrives (enabled or not).

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Sequences/BodyNotifiedSequenceConfig.h"
#include "Veltor.Mods.Common/Production/Delivery/EdgeDeliveryListener.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class BodyNotifiedSequence : public ConditionalComponentOf<BodyNotifiedSequenceConfig>, public EdgeDeliveryListener {
public:
    // ArgumentError when the entity has no body of that name before it.
    BodyNotifiedSequence(EntityInitContext& init, const BodyNotifiedSequenceConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }

    void OnStarted(SimEntity& entity);
    void OnEnded(SimEntity& entity);
    void DeliveryComing(SimEntity& producer) override { OnStarted(producer); }
    void DeliveryArrived(SimEntity& producer) override { OnEnded(producer); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    BodyAnimation* body_;
};

} // namespace Veltor::Common
