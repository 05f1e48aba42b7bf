#pragma once

// The rule-set settings of a ground mover that its own operations read.

#include "Veltor.Game/Primitives/TurnAngle.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct GroundMoverConfig {
    // The Name of the movement class's rules.
    std::string MovementClass;
    TurnAngle InitialFacing{0};
    TurnAngle TurnSpeed{512};
    int32_t Speed = 1;
    bool TurnsWhileMoving = false;
    bool MayReverse = false;
    int32_t ReverseTickLimit = 40;
    int32_t ReversePathLimit = 15;
    // Negative: the entity never tilts with the terrain.
    int32_t TerrainOrientationMargin = -1;
};

} // namespace Veltor::Common
