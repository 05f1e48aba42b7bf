#pragma once

// A range shown as a circle on the ground, as the renderer draws it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"

namespace Veltor::Common {

struct RangeCircle {
    Int3Position Centre;
    WorldLength Radius;
    ArgbColor Colour;
    float LineWidth = 1.0f;
    ArgbColor BorderColour;
    float BorderWidth = 3.0f;
};

} // namespace Veltor::Common
