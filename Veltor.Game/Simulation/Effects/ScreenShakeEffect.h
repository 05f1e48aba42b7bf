#pragma once

// Shakes the view for shake events near its centre. Each pending entry
// weighs its strength by the inverse square of its distance to the view
// centre; the summed weight (scaled so that strength 1 at ten cells gives 1)
// is the shake's intensity, at most 10. Entries expire after their duration.
// The shake is for the eye only: floats are fine here, nothing of it reaches
// the simulation's state.

#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>
#include <vector>

namespace Veltor {

struct ShakeEntry {
    int32_t EndTick = 0;
    Int3Position Position;
    int32_t Intensity = 0;
    Float2Vector Multiplier;
};

// The entry's weight seen from the centre: intensity / squared distance, in
// single precision (a zero distance with a positive intensity is infinite).
// An entry of intensity 0 at the centre weighs 0, not NaN.
float ShakeFalloff(const ShakeEntry& entry, Int3Position centre);

class ScreenShakeEffect {
public:
    static constexpr float IntensityScale = 104857600.0f; // 100 x 1024 x 1024
    static constexpr float MaxIntensity = 10.0f;

    ScreenShakeEffect() = default;
    ScreenShakeEffect(Float2Vector minimum, Float2Vector maximum) : minimum_(minimum), maximum_(maximum) {}

    void AddShake(int32_t duration, Int3Position position, int32_t intensity, Float2Vector multiplier);
    // One frame: the tick count goes up and expired entries are dropped.
    void Tick();

    // The entries' multipliers summed in order, clamped to the limits.
    Float2Vector Direction() const;
    // The scaled sum of the falloffs seen from the view centre (Z ignored), at most 10.
    float Intensity(Int3Position viewCentre) const;

    const std::vector<ShakeEntry>& Entries() const noexcept { return entries_; }
    int32_t Ticks() const noexcept { return ticks_; }

private:
    std::vector<ShakeEntry> entries_;
    int32_t ticks_ = 0;
    Float2Vector minimum_{-1.0f, -1.0f};
    Float2Vector maximum_{1.0f, 1.0f};
};

} // namespace Veltor
