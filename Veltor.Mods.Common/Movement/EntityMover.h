#pragma once

// What actions ask of an entity's mover without knowing whether it drives or
// flies: the actions that bring the entity to a target.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <memory>
#include <optional>

namespace Veltor {
class CommandTarget;
class EntityAction;
class SimEntity;
}

namespace Veltor::Common {

class EntityMover {
public:
    virtual ~EntityMover() = default;
    // Into the band between minRange and maxRange of the target.
    virtual std::shared_ptr<EntityAction> MoveWithinRange(SimEntity& entity, const CommandTarget& target,
                                                          WorldLength minRange, WorldLength maxRange,
                                                          std::optional<Int3Position> initialTargetPosition,
                                                          std::optional<ArgbColor> lineColour) = 0;
    // Next to the target; null for a target of kind none.
    virtual std::shared_ptr<EntityAction> MoveToTarget(SimEntity& entity, const CommandTarget& target,
                                                       std::optional<Int3Position> initialTargetPosition,
                                                       std::optional<ArgbColor> lineColour) = 0;
    // Onto the target's position; null for a target of kind none.
    virtual std::shared_ptr<EntityAction> MoveIntoTarget(SimEntity& entity, const CommandTarget& target) = 0;
    // A flying mover: it moves over cells without standing in them.
    virtual bool IsFlying() const noexcept { return false; }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EntityMover>("EntityMover");
        return info;
    }
};

} // namespace Veltor::Common
