#pragma once

// Now and then plays one of the configured sequences once on a named body
// of the entity. The gaps between plays are drawn from the world's shared
// generator, in the tick, so every peer counts alike; which sequence plays
// is cosmetic and drawn from the process's own generator. The countdown
// stands still while the component is disabled, and becoming disabled
// returns the body to its default loop at once.

#include "Veltor.Game/Simulation/Components/ConditionalComponentOf.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/BodyOverlays/BodySequences/RandomBodyIdleConfig.h"

#include <cstdint>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class BodyAnimation;

class RandomBodyIdle : public ConditionalComponentOf<RandomBodyIdleConfig>, public TickingComponent {
public:
    // ArgumentError when the entity has no body animation of that name.
    RandomBodyIdle(EntityInitContext& init, const RandomBodyIdleConfig& config);

    BodyAnimation& Body() const noexcept { return *body_; }
    int32_t TicksUntilNext() const noexcept { return ticksUntilNext_; }

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnDisabled(SimEntity& entity) override;

private:
    BodyAnimation* body_;
    int32_t ticksUntilNext_;
};

} // namespace Veltor::Common
