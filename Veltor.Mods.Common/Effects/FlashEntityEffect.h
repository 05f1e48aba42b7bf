#pragma once

// Makes an entity blink: every Interval ticks, Count times, a tinted (and
// perhaps translucent) copy of the entity's own renderables is drawn over
// it. The counter starts at -delay and goes up by one per tick; a flash is
// shown while it is 0, Interval, ..., (Count - 1) * Interval, and the tick
// that brings it to Count * Interval (or finds the entity gone) queues the
// removal. Renderables that ignore flashes (overlays) and those that cannot
// be tinted are not copied.
//
// Only one flash per entity: making one removes the entity's older flashes
// from its world at once, so it must be made where the effect list may
// change (a frame-end task), and added to the world after.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float3Vector.h"
#include "Veltor.Game/Simulation/Effects/WorldEffect.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class FlashEntityEffect final : public WorldEffect {
public:
    // Tint flags of a flash in a colour.
    static constexpr int32_t ColourTintFlags = 2;

    // Black tint, no flags, alpha unchanged. ArgumentNullError for a null
    // entity, ArgumentOutOfRangeError for an interval below 1.
    FlashEntityEffect(std::shared_ptr<const SimEntity> entity, int32_t count, int32_t interval, int32_t delay);
    // Tinted in the colour's red, green and blue (its alpha byte is not
    // used), with ColourTintFlags, drawn at the alpha.
    FlashEntityEffect(std::shared_ptr<const SimEntity> entity, ArgbColor colour, int32_t count, int32_t interval,
                      int32_t delay, float alpha);
    // Tinted in (r, g, b), no flags, alpha unchanged.
    FlashEntityEffect(std::shared_ptr<const SimEntity> entity, int32_t count, int32_t interval, int32_t delay, float r,
                      float g, float b);

    // The colour form's steps, for creators that start from the first form.
    void SetColourTint(ArgbColor colour, float alpha);

    void Tick(SimulationWorld& world) override;
    RenderableList Renderables(const WorldDrawView& view) const override;

    const SimEntity& Entity() const noexcept { return *entity_; }
    int32_t Counter() const noexcept { return counter_; }
    int32_t TintFlags() const noexcept { return tintFlags_; }
    Float3Vector Tint() const noexcept { return tint_; }
    std::optional<float> Alpha() const noexcept { return alpha_; }

private:
    std::shared_ptr<const SimEntity> entity_;
    int32_t count_;
    int32_t interval_;
    int32_t tintFlags_ = 0;
    Float3Vector tint_{};
    std::optional<float> alpha_;
    int32_t counter_;
};

} // namespace Veltor::Common
