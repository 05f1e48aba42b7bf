#pragma once

// One particle of the falling weather layer: where it is inside the visible
// area and how it moves and looks. Updated in place every drawn frame.

#include "Veltor.Game/Primitives/ArgbColor.h"

#include <cstdint>

namespace Veltor::Common {

struct FallingParticle {
    float X = 0;
    float Y = 0;
    int32_t Size = 1;
    float Drift = 0;
    float FallSpeed = 0;
    float SwaySpeed = 0;
    float SwayStep = 0;
    // +1 or -1.
    int32_t SwayDirection = 1;
    float SwayLimit = 0;
    ArgbColor Colour;
    // The colour's red, green and blue under the streak alpha.
    ArgbColor StreakColour;
};

} // namespace Veltor::Common
