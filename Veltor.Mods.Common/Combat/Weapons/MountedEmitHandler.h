#pragma once

// What a mounted emitter hands its emissions to: the shot, effect or
// display that appears at a point of the entity's model. The emitter works
// out where the point is and which way it faces.

#include "Veltor.Game/Graphics/Rendering/Renderable.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/IntRotation.h"

namespace Veltor {
class CommandTarget;
class WorldDrawView;
} // namespace Veltor

namespace Veltor::Common {

class MountedEmitter;

class MountedEmitHandler {
public:
    virtual ~MountedEmitHandler() = default;
    // An emission toward a target; the flag is the caller's own.
    virtual void EmitForTarget(const CommandTarget& target, bool flag, Int3Position position,
                               IntRotation orientation) = 0;
    // What the emitter shows by itself at the point (the combat display).
    virtual RenderableList EmitForSource(const MountedEmitter& emitter, const WorldDrawView& view,
                                         Int3Position position, IntRotation orientation) = 0;
};

} // namespace Veltor::Common
