/*
 * Measures distance in integers and only then turns it into a float factor for the level, so large
 * coordinates lose no precision in the squares.
 */
#include "Veltor.Game/Graphics/Sound/SoundDistance.h"

#include "Veltor.Game/Primitives/IntegerMath.h"

#include <algorithm>
#include <cmath>

namespace Veltor {

namespace {

uint64_t Square(int32_t v) noexcept {
    const int64_t wide = v;
    // The largest square, that of -2^31, is 2^62; three of them make 3 * 2^62, which still fits 64
    // unsigned bits.
    return static_cast<uint64_t>(wide * wide);
}

} // namespace

int64_t ClampedSoundDistance(Int3Offset offset) noexcept {
    const uint64_t squared = Square(offset.X) + Square(offset.Y) + Square(offset.Z);
    const auto root = static_cast<int64_t>(IntegerSqrt(squared));
    return std::clamp(root, NearestSoundDistance, FarthestSoundDistance);
}

float ScaleLevelToRange(Int3Position listener, Int3Position sound, float level) noexcept {
    // NaN counts as silence too.
    if (!(level > 0.0f)) return 0.0f;
    level = std::min(level, 1.0f);
    const int64_t distance = ClampedSoundDistance(sound - listener);
    // Level 0.8 at distance 13652 gives 0.8 * 6826 / 13652 = 0.4.
    return level * (static_cast<float>(NearestSoundDistance) / static_cast<float>(distance));
}

} // namespace Veltor
