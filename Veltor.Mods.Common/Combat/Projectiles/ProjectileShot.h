#pragma once

// What the projectile kinds share in flight: the aim point scattered by
// their inaccuracy, values the rules give as a range, the length of a
// straight flight and the checks of those settings when the rules load.
// Every draw is from the firer's world's shared generator.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace Veltor {
class MtRandom;
struct ProjectileArgs;
}

namespace Veltor::Common {

// The shared generator of the firer's world; NullReferenceError without a
// firer.
MtRandom& ShotRandom(const ProjectileArgs& args);

// The passive target moved by the scattered inaccuracy (see
// ScaleInaccuracy for the kinds): X and then Y drawn, times the scaled
// inaccuracy / 1024. An inaccuracy of 0 or less draws nothing.
Int3Position AimWithInaccuracy(const ProjectileArgs& args, WorldLength inaccuracy, int32_t inaccuracyKind);

// One value: entry 0 alone, or for two or more entries a draw from entry 0
// up to entry 1 (exclusive). Like PickFromIntRange, two entries less than 2
// apart take no value of the generator and give entry 0.
// IndexOutOfRangeError for none; ArgumentOutOfRangeError when entry 1 lies
// below entry 0.
int32_t PickLaunchValue(MtRandom& random, std::span<const int32_t> values);

// The ticks a straight flight of that speed takes: |path| / speed, at
// least 1. DivideByZeroError for a speed of 0.
int32_t FlightTicks(Int3Offset path, int32_t speed);

// The load checks of the settings above: ContentError naming the setting
// for no values, a zero value when refuseZero, a second value below the
// first (the range PickLaunchValue draws from), or an inaccuracy kind
// outside 0..2.
void CheckLaunchValues(std::string_view setting, std::span<const int32_t> values, bool refuseZero);
void CheckInaccuracyKind(std::string_view setting, int32_t kind);

} // namespace Veltor::Common
