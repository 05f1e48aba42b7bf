#pragma once

// Approaches any cell from which the target lies in a distance band (beyond
// minRange, within maxRange), and stops once the entity stands in one.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetAction.h"

namespace Veltor::Common {

class GroundTargetRangeAction final : public GroundTargetAction {
public:
    GroundTargetRangeAction(SimEntity& entity, CommandTarget target, WorldLength minRange, WorldLength maxRange,
                            std::optional<Int3Position> initialTargetPosition, std::optional<ArgbColor> lineColour);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    PathResult CalculatePath(SimEntity& entity, int32_t checkLevel) override;
    // The effective target lies within maxRange of the position and not
    // within minRange (a zero minRange excludes nothing).
    bool InRange(Int3Position position) const;

protected:
    bool ShouldStop(SimEntity& entity) override;
    bool ShouldRepath(SimEntity& entity, PackedCell previousCell) override;

private:
    WorldLength maxRange_, minRange_;
    int32_t maxRangeCells_, minRangeCells_;
};

} // namespace Veltor::Common
