/*
 * Blends two packed colours byte by byte with one shared pair of weights, then packs the four
 * results at the shifts they came from.
 */
#include "Veltor.Game/Primitives/ColorLerp.h"

#include "Veltor.Game/Support/Text/CheckedMath.h"

#include <cstdint>

namespace Veltor {

namespace {

uint32_t Channel(uint32_t a, uint32_t b, int shift, float u, float t) {
    float value = u * static_cast<float>((a >> shift) & 0xFF) + t * static_cast<float>((b >> shift) & 0xFF);
    // From 0 to 255 at t = 1.5 the value is 382.5, cut to 382 and masked to 126.
    return static_cast<uint32_t>(SaturatingCast<int32_t>(value)) & 0xFF;
}

} // namespace

ArgbColor LerpColor(ArgbColor a, ArgbColor b, float t) {
    float u = 1.0f - t;
    return ArgbColor(Channel(a.Argb, b.Argb, 24, u, t) << 24 | Channel(a.Argb, b.Argb, 16, u, t) << 16 |
                     Channel(a.Argb, b.Argb, 8, u, t) << 8 | Channel(a.Argb, b.Argb, 0, u, t));
}

} // namespace Veltor
