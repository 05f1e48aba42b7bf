#pragma once

// Keeps drawing a contrail after its projectile has gone: every tick pushes
// the end point into the trail, so that the trail collapses onto it; once
// the whole ring holds that point (capacity + 1 ticks) the effect removes
// itself.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>

namespace Veltor::Common {

class TrailDrawItem;

class TrailFadeEffect final : public WorldEffect {
public:
    // ArgumentNullError for a null trail.
    TrailFadeEffect(Int3Position position, std::shared_ptr<TrailDrawItem> trail);

    void Tick(SimulationWorld& world) override;
    // The trail.
    RenderableList Renderables(const WorldDrawView&) const override;

    const std::shared_ptr<TrailDrawItem>& Trail() const noexcept { return trail_; }
    int32_t Counter() const noexcept { return counter_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<TrailDrawItem> trail_;
    Int3Position position_;
    int32_t counter_ = 0;
};

} // namespace Veltor::Common
