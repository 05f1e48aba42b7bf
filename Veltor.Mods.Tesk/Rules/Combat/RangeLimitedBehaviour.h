#pragma once

// A short-lived beam fired by a weapon (see RangeLimitedBehaviourConfig).
// Each tick, in this order: the life counts down (below 0 the removal is
// queued for the end of the frame, and the rest of the tick still runs);
// with TrackTarget the far end moves to the guided target while it stays
// valid for the firer (its centre when the weapon aims at centres, else
// its point nearest the muzzle); then, while impact ticks are left, the
// weapon lands at the far end.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Weapons/ProjectileArgs.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>

namespace Veltor::Tesk {

class RangeLimitedBehaviourConfig;

class RangeLimitedBehaviour final : public WorldEffect {
public:
    // The config must outlive the effect (the weapon owns it).
    // ArgumentNullError for a launch without weapon or firer.
    RangeLimitedBehaviour(const RangeLimitedBehaviourConfig& config, const ProjectileArgs& args);

    int32_t TicksLeft() const noexcept { return ticksLeft_; }
    int32_t ImpactTicksLeft() const noexcept { return impactTicksLeft_; }
    Int3Position EndPosition() const noexcept { return endPosition_; }
    const ProjectileArgs& Args() const noexcept { return args_; }

    void Tick(SimulationWorld& world) override;
    // One jagged line from the muzzle to the far end as it is now.
    RenderableList Renderables(const WorldDrawView& view) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ProjectileArgs args_;
    const RangeLimitedBehaviourConfig* config_;
    int32_t ticksLeft_;
    int32_t impactTicksLeft_;
    Int3Position endPosition_;
};

} // namespace Veltor::Tesk
