#pragma once

// Plays the configured sequence once on a named body of the entity at every
// step of an activity carried out on the entity, the body returning to its
// default sequence after each, and returns the body to its default sequence
// when the activity ends. Disabled, it ignores the steps but still returns
// the body at the end.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/BodySequenceOnActivityConfig.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class BodySequenceOnActivity : public ConditionalComponentOf<BodySequenceOnActivityConfig>,
                               public ActivityNotification {
public:
    // ArgumentError when the entity has no body animation of that name.
    BodySequenceOnActivity(EntityInitContext& init, const BodySequenceOnActivityConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }

    void OnStep(SimEntity& entity);
    void OnEnded(SimEntity& entity);
    void Began(SimEntity&, SimEntity*) override {}
    void Step(SimEntity& entity, SimEntity*) override { OnStep(entity); }
    void Ended(SimEntity& entity, SimEntity*) override { OnEnded(entity); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    BodyAnimation* body_;
};

} // namespace Veltor::Common
