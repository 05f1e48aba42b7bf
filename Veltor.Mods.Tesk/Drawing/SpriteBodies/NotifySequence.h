#pragma once

// Plays its sequence once on the named body when an activity carried out on
// the entity begins (while enabled); the body returns to its default
// sequence when the sequence ends. Steps and the end of the activity
// change nothing.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Mods.Common/Interfaces/ActivityNotification.h"
#include "Veltor.Mods.Tesk/Drawing/SpriteBodies/NotifySequenceConfig.h"

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {
class BodyAnimation;
}

namespace Veltor::Tesk {

class NotifySequence : public ConditionalComponentOf<NotifySequenceConfig>, public Common::ActivityNotification {
public:
    // ArgumentError when the entity has no body of that name before it.
    NotifySequence(EntityInitContext& init, const NotifySequenceConfig& config);

    void Began(SimEntity& entity, SimEntity* other) override;
    void Step(SimEntity&, SimEntity*) override {}
    void Ended(SimEntity&, SimEntity*) override {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    Common::BodyAnimation* body_;
};

} // namespace Veltor::Tesk
