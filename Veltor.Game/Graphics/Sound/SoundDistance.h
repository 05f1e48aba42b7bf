#pragma once

// How far a sound is from the listener, as the volume estimate and the mixer
// see it: the distance is clamped so that a sound plays at full level within
// NearestSoundDistance world units and falls as 1/distance beyond, down to
// a floor of Nearest/Farthest at FarthestSoundDistance and farther.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"

#include <cstdint>

namespace Veltor {

inline constexpr int64_t NearestSoundDistance = 6826;
// Twenty times the nearest distance, rounded down.
inline constexpr int64_t FarthestSoundDistance = 136533;

// The integer square root (rounded down) of the squared length of the
// offset, clamped to NearestSoundDistance..FarthestSoundDistance. Each
// square is taken in 64 bits and the three are summed unsigned, since
// three int32 squares can pass the int64 range.
int64_t ClampedSoundDistance(Int3Offset offset) noexcept;

// The level clamped to 0..1, times Nearest / the clamped distance from the
// listener to the sound; 0 for a level of 0 or less, without measuring.
float ScaleLevelToRange(Int3Position listener, Int3Position sound, float level) noexcept;

} // namespace Veltor
