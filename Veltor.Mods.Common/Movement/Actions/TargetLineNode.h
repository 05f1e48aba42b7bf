#pragma once

// One target line or mark of an action's order, as the renderer draws it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

namespace Veltor::Common {

struct TargetLineNode {
    CommandTarget Target;
    ArgbColor Colour;
};

} // namespace Veltor::Common
