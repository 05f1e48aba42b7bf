/*
 * Adds a closing turn to the offset approach by overriding Tick; pathing, target changes and the
 * stop test stay inherited.
 */
#pragma once

// The offset approach, then a turn to a final facing when one is given.

#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetOffsetAction.h"

namespace Veltor::Common {

class GroundTargetOffsetFacingAction final : public GroundTargetOffsetAction {
public:
    GroundTargetOffsetFacingAction(SimEntity& entity, CommandTarget target, std::optional<Int3Offset> offset,
                                   std::optional<TurnAngle> finalFacing,
                                   std::optional<Int3Position> initialTargetPosition,
                                   std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // True once the approach is over and no turn is left to make, or the action is being
    // cancelled.
    bool Tick(SimEntity& entity) override;

private:
    // Empty when the entity may keep whatever facing it arrives with.
    std::optional<TurnAngle> finalFacing_;
};

} // namespace Veltor::Common
