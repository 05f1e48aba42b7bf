#pragma once

// The stretch from the boundary to the to-cell's position (its centre plus
// the entity's sub-cell offset), where the entity stops. The progress beyond
// its end stays with the move action for its next step.

#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"

namespace Veltor::Common {

class CellStepSecondHalf final : public CellStepHalf {
public:
    CellStepSecondHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step)
        : CellStepHalf(std::move(move), step) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    std::shared_ptr<EntityAction> OnArrived(SimEntity& entity, GroundMover& mover,
                                            const std::shared_ptr<GroundMoveAction>& move) override;
};

} // namespace Veltor::Common
