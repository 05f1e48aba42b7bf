#pragma once

// Makes an entity look around on its own: after a random wait it picks a
// random facing and turns its facing component towards it at that
// component's turn speed, one step per tick, the first step at once. Draws
// come from the world's shared generator (facing first, then the wait), so
// the turns are part of the synchronised simulation. It ticks every frame;
// while it is disabled, or the facing component may not turn (disabled or
// paused), both the wait and the turn hold.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>

namespace Veltor {
class MtRandom;
}

namespace Veltor::Common {

class FacingMover;

class RandomTurnComponentConfig final : public ConditionalComponentConfig {
public:
    // The wait between two turns, in ticks: at least the minimum, below the
    // maximum; equal bounds wait exactly that long.
    int32_t MinimumInterval = 400;
    int32_t MaximumInterval = 800;

    // ContentError naming both bounds when the minimum lies above the maximum.
    void Validate() const;
    void RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) override;
    // A wait drawn from the generator (none drawn for equal bounds).
    int32_t DrawInterval(MtRandom& random) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class RandomTurnComponent final : public ConditionalComponent, public TickingComponent {
public:
    // Draws the first wait; Validate's error for a bad configuration.
    RandomTurnComponent(SimEntity& entity, const RandomTurnComponentConfig& config);

    int32_t Countdown() const noexcept { return countdown_; }
    TurnAngle Target() const noexcept { return target_; }

    void Tick(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // Finds the facing component (InvalidOperationError when the entity has
    // none) once every component is in place; its facing is the first target.
    void OnCreated(SimEntity& entity) override;

private:
    const RandomTurnComponentConfig* config_;
    FacingMover* facing_ = nullptr;
    int32_t countdown_ = 0;
    TurnAngle target_;
};

} // namespace Veltor::Common
