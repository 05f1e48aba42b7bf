#pragma once

// One marker of the world's timed highlight list: a triangle in a colour at
// a world position that spins and shrinks each tick until its duration has
// run out. The radar view converts the position to its own coordinates and
// draws the three Points there. Cosmetic: floats are fine here and nothing
// of it is hashed.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Float2Vector.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Collections/Generator.h"

#include <cstdint>
#include <functional>

namespace Veltor::Common {

class TimedHighlight {
public:
    // Asked once, when the marker is added.
    std::function<bool()> Condition;
    Int3Position Position;
    ArgbColor Colour;
    // Ticks until the marker ends; 0 or less: until it is removed.
    int32_t Duration = 0;
    int32_t StartRadius = 0;
    int32_t EndRadius = 0;
    int32_t RadiusStep = 0;
    float SpinStep = 0.0f;
    int32_t Radius = 0;
    float Angle = 0.0f;
    int32_t Ticks = 0;

    // One tick of life: true when the marker has just ended (its size and
    // angle are then left as they were).
    bool Advance();

    // The corners around (x, y), Radius view units out and 120 degrees
    // apart, the first at Angle. The marker must outlive the sequence.
    Generator<Float2Vector> Points(float x, float y) const;
};

} // namespace Veltor::Common
