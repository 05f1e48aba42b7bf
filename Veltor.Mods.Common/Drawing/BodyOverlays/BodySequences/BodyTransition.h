#pragma once

// Plays the transition sequence on the entity's body animation for the
// components that change the entity's state: forwards, then the hold
// sequence looping and then the caller's `done`; or backwards, then `done`
// (the body itself returns to its default loop). Damage-state variants are
// the body's business.

#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodyTransitionConfig.h"
#include "Veltor.Mods.Common/Interfaces/TransitionPlayer.h"

namespace Veltor {
class EntityInitContext;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class BodyAnimation;

class BodyTransition : public Object, public TransitionPlayer {
public:
    // ArgumentError when the entity has no body animation before it.
    BodyTransition(EntityInitContext& init, const BodyTransitionConfig& config);

    const BodyTransitionConfig& Config() const noexcept { return *config_; }
    BodyAnimation& Body() const noexcept { return *body_; }

    void PlayForward(SimEntity& entity, Callback done) override;
    void PlayBackward(SimEntity& entity, Callback done) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const BodyTransitionConfig* config_;
    BodyAnimation* body_;
};

} // namespace Veltor::Common
