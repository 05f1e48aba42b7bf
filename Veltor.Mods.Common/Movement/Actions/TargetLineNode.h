#pragma once

// One target line or mark of an action's order, as the renderer draws it:
// a node with a marker sprite is drawn as that sprite at the target, a node
// without one as a line to it.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Simulation/CommandTarget.h"

#include <memory>

namespace Veltor {
class SpriteFrame;
}

namespace Veltor::Common {

struct TargetLineNode {
    CommandTarget Target;
    ArgbColor Colour;
    std::shared_ptr<const SpriteFrame> Marker = nullptr;
};

} // namespace Veltor::Common
