#pragma once

// The second half of a ground step: from the cell edge to the to-cell's slot
// position. The progress beyond its end carries over into the next step.

#include "Veltor.Mods.Common/Movement/Actions/CellStepHalf.h"

namespace Veltor::Common {

class CellStepSecondHalf final : public CellStepHalf {
public:
    CellStepSecondHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step) : CellStepHalf(std::move(move), step) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Completed(SimEntity& entity, const std::shared_ptr<GroundMoveAction>& move) override;
};

} // namespace Veltor::Common
