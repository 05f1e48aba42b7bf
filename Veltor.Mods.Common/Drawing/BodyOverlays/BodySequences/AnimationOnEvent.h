#pragma once

// Plays the configured sequence, looping, on a named body of the entity
// while the entity's mover reports a movement kind of the mask, and returns
// the body to its default sequence when it reports none (or the trigger is
// disabled). A sequence of another name that another component started is
// left alone when the movement stops, but replaced when it starts. Damage
// variants count as the sequence they vary.
//
// Evaluated at the end of the frame the entity enters the world, on every
// change of the movement kinds and when the trigger is switched on or off.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationOnEventConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoverListeners.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class AirMover;
class BodyAnimation;
class GroundMover;

class AnimationOnEvent : public ConditionalComponentOf<AnimationOnEventConfig>,
                         public MovementKindsListener,
                         public AddedToWorldListener {
public:
    // ArgumentError when the entity has no body animation of that name.
    AnimationOnEvent(EntityInitContext& init, const AnimationOnEventConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    // The mover's current movement kinds; 0 for an entity without a mover.
    int32_t MoverKinds() const;

    void Handle(SimEntity& entity, int32_t movementBits);
    void OnMovementKindsChanged(SimEntity& entity, int32_t movementBits) { Handle(entity, movementBits); }
    void MovementKindsChanged(SimEntity& entity, int32_t kinds) override { OnMovementKindsChanged(entity, kinds); }
    void AddedToWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const GroundMover* groundMover_;
    const AirMover* airMover_;
    BodyAnimation* body_;
};

} // namespace Veltor::Common
