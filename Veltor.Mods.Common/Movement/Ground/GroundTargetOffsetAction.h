#pragma once

// Approaches the cell at a world offset from the target instead of the cells
// next to it; it stops once the target is only a place.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"

namespace Veltor::Common {

class GroundTargetOffsetAction : public GroundTargetAction {
public:
    GroundTargetOffsetAction(SimEntity& entity, CommandTarget target, std::optional<Int3Offset> offset,
                             std::optional<Int3Position> initialTargetPosition, std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    PathResult CalculatePath(SimEntity& entity, int32_t checkLevel) override;

protected:
    GroundTargetOffsetAction(SimEntity& entity, CommandTarget target, std::optional<Int3Offset> offset,
                             std::optional<ArgbColor> lineColour, DeferInitialisation);
    void OnTargetChanged(SimEntity& entity, const CommandTarget& target) override;
    bool ShouldStop(SimEntity& entity) override;

    Int3Offset offset_;
};

} // namespace Veltor::Common
