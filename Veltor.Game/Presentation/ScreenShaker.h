#pragma once

// Shakes the view when something violent happens in the world. Rules post
// shake effects (a world position, an intensity, a duration in ticks and a
// per-axis multiplier); every world tick the shaker weighs each effect by
// the inverse square of its distance from the world position under the
// view's centre and moves the view's centre by an oscillating offset:
// horizontally with a period of 4 ticks, vertically with one of 5. Effects
// end after their duration; a negative duration never ends. For the eye
// only: floats are fine here, nothing of it reaches the simulation's state.

#include "Veltor.Game/Presentation/ScreenShakerConfig.h"
#include "Veltor.Game/Presentation/WorldShownListener.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <vector>

namespace Veltor {

struct ShakeEffect {
    // The shaker's tick count at which the effect is dropped.
    int32_t EndTick = 0;
    Int3Position Position;
    int32_t Intensity = 0;
    Float2Vector Multiplier{1.0f, 1.0f};
};

class ScreenShaker final : public Object, public TickingComponent, public WorldShownListener {
public:
    // 100 x 1024 x 1024: intensity 1 at ten cells' distance counts 1.
    static constexpr float IntensityScale = 104857600.0f;
    static constexpr float MaxIntensity = 10.0f;

    explicit ScreenShaker(const ScreenShakerConfig& config) : config_(config) {}

    // The viewport of this presenter is the one that shakes.
    void AttachRenderer(SimulationWorld& world, WorldRenderer& renderer);
    void WorldShown(SimulationWorld& world, WorldRenderer& renderer) override { AttachRenderer(world, renderer); }

    // Multiplier (1, 1).
    void AddEffect(int32_t duration, Int3Position position, int32_t intensity) {
        AddEffect(duration, position, intensity, 1.0f, 1.0f);
    }
    // Ends at the tick count + duration (wrapping).
    void AddEffect(int32_t duration, Int3Position position, int32_t intensity, float multiplierX, float multiplierY);

    // One tick: with effects, the view's centre moves by the current offset
    // over the zoom (truncated; NaN counts 0) and the effects ending now are
    // dropped (NullReferenceError without a presenter); the tick count rises
    // in any case.
    void Tick();
    void Tick(SimEntity&) override { Tick(); }

    // (i m.X sin(pi t / 2), i m.Y cos(2 pi t / 5)) for the tick count t,
    // without side effects.
    Float2Vector CurrentOffset() const;
    // The effects' multipliers summed and clamped to the configuration's bounds.
    Float2Vector Multiplier() const;
    // The effects' intensities over their squared distances (64-bit exact)
    // to the world position under the view's centre, summed, scaled by
    // IntensityScale and capped at 10; NaN stays NaN.
    float Intensity() const;

    const std::vector<ShakeEffect>& Effects() const noexcept { return effects_; }
    int32_t TickCount() const noexcept { return tickCount_; }
    WorldRenderer* Renderer() const noexcept { return renderer_; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    WorldRenderer& RequireRenderer() const;

    ScreenShakerConfig config_;
    WorldRenderer* renderer_ = nullptr;
    std::vector<ShakeEffect> effects_;
    int32_t tickCount_ = 0;
};

} // namespace Veltor
