#pragma once

// The shape of a helix beam: the spiral's geometry, which the beam works out
// once when it fires, and the helix part of its configuration. The beam's
// rules make them; the helix draw item reads them.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>

namespace Veltor::Common {

// The beam's geometry, computed once per beam. The axes are 1024 to a radius.
struct HelixBeamState {
    ArgbColor Colour;
    int32_t Cycles = 0;
    Int3Offset Step;
    Int3Offset AxisA;
    Int3Offset AxisB;
    TurnAngle TurnStep;
};

// The helix part of the beam's configuration.
struct HelixSettings {
    int32_t Width = 0;
    int32_t BaseRadius = 0;
    int32_t RadiusGrowth = 0;
    int32_t AlphaChange = 0;
    int32_t PhaseStep = 0;
    int32_t PointsPerCycle = 0;
};

} // namespace Veltor::Common
