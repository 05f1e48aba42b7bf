#pragma once

// One firing port of a carrier: where it sits on the body, which way it
// faces relative to the body's facing, and half the width of its arc.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

namespace Veltor::Common {

struct Loophole {
    Int3Offset Offset;
    TurnAngle Yaw;
    TurnAngle Arc;
    bool operator==(const Loophole&) const = default;
};

} // namespace Veltor::Common
