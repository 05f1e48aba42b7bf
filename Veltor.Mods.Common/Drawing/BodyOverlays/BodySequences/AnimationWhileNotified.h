#pragma once

// Loops the configured sequence on a named body of the entity while
// activity notifications of an admitted kind keep arriving. Notifications
// are latched and consumed once per tick: one keeps the sequence running
// through the next tick, and the first tick without one returns the body to
// its default sequence. Notifications that come while the trigger is
// disabled stay latched until its first enabled tick; disabling it returns
// the body to its default sequence and forgets them.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/ActivityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/AnimationWhileNotifiedConfig.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class AnimationWhileNotified : public ConditionalComponentOf<AnimationWhileNotifiedConfig>,
                               public TickingComponent,
                               public FirstActivityListener,
                               public SecondActivityListener {
public:
    // ArgumentError when the entity has no body animation of that name.
    AnimationWhileNotified(EntityInitContext& init, const AnimationWhileNotifiedConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    bool Playing() const noexcept { return playing_; }
    bool FirstKindSeen() const noexcept { return firstKindSeen_; }
    bool SecondKindSeen() const noexcept { return secondKindSeen_; }

    // Both overwrite both latches.
    void NotifyFirst(SimEntity& entity, SimEntity* other, int32_t kindBits) override;
    void NotifySecond(SimEntity& entity, SimEntity* other, int32_t kindBits) override;
    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    void Latch(int32_t kindBits);

    BodyAnimation* body_;
    bool playing_ = false;
    bool firstKindSeen_ = false;
    bool secondKindSeen_ = false;
};

} // namespace Veltor::Common
