#pragma once

// A turret-like part of an entity that turns on its own: weapon mounts find
// theirs by its name, wait until it faces its aim, and fire from barrels
// that turn with it.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {
class CommandTarget;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class RotatingMount {
public:
    virtual ~RotatingMount() = default;
    // The name its configuration gives it.
    virtual const std::string& MountName() const = 0;
    // Turns toward the target; whether it can face it at all.
    virtual bool FaceTarget(SimEntity& entity, const CommandTarget& target) = 0;
    // It faces the direction it was last asked to.
    virtual bool IsOnTarget() const = 0;
    // Its orientation in the world.
    virtual IntRotation WorldOrientation() const = 0;
    // Where it sits on the body, turned with it, in the body's frame.
    virtual Int3Offset RotatedOffset() const = 0;
    // Where its point lies from the entity's centre in the world: the
    // rotated offset turned by the body.
    virtual Int3Offset WorldOffsetFor(const SimEntity& entity) const;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RotatingMount>("RotatingMount");
        return info;
    }
};

} // namespace Veltor::Common
