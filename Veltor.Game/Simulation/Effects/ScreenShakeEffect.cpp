/*
 * Keeps timed shake entries against its own tick counter and works out direction and strength
 * afresh from the live ones on each query.
 */
#include "Veltor.Game/Simulation/Effects/ScreenShakeEffect.h"

#include <algorithm>

namespace Veltor {

float ShakeFalloff(const ShakeEntry& entry, Int3Position centre) {
    auto intensity = static_cast<float>(entry.Intensity);
    Int3Offset d = entry.Position.Difference(centre);
    // Each factor is widened before multiplying: an offset of 65536 squares to 2^32, which int32_t
    // cannot hold.
    int64_t squared =
        static_cast<int64_t>(d.X) * d.X + static_cast<int64_t>(d.Y) * d.Y + static_cast<int64_t>(d.Z) * d.Z;
    if (squared == 0 && entry.Intensity == 0) return 0.0f;
    return intensity / static_cast<float>(squared);
}

void ScreenShakeEffect::AddShake(int32_t duration, Int3Position position, int32_t intensity, Float2Vector multiplier) {
    entries_.push_back(ShakeEntry{ticks_ + duration, position, intensity, multiplier});
}

void ScreenShakeEffect::Tick() {
    ++ticks_;
    // A duration of 3 added at tick 10 ends at 13, so the entry still counts after ticks 11 and 12
    // and is dropped on the third.
    std::erase_if(entries_, [this](const ShakeEntry& entry) { return entry.EndTick <= ticks_; });
}

Float2Vector ScreenShakeEffect::Direction() const {
    Float2Vector sum = Float2Vector::Zero;
    for (const ShakeEntry& entry : entries_) sum = sum + entry.Multiplier;
    return sum.Clamp(minimum_.X, minimum_.Y, maximum_.X, maximum_.Y);
}

float ScreenShakeEffect::Intensity(Int3Position viewCentre) const {
    // Only the view's Z is flattened; an entry's own Z still adds to its distance.
    Int3Position centre{viewCentre.X, viewCentre.Y, 0};
    float sum = 0.0f;
    for (const ShakeEntry& entry : entries_) sum += ShakeFalloff(entry, centre);
    return std::min(sum * IntensityScale, MaxIntensity);
}

} // namespace Veltor
