#pragma once

// The first half of a ground step: from the centre of the from-cell to the
// edge shared with the to-cell. At the edge it asks the move action for the
// following cell and runs straight on through it when the facing allows;
// otherwise the second half takes the entity into the to-cell.

#include "Veltor.Mods.Common/Movement/Actions/CellStepHalf.h"

namespace Veltor::Common {

class CellStepFirstHalf final : public CellStepHalf {
public:
    CellStepFirstHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step) : CellStepHalf(std::move(move), step) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void Completed(SimEntity& entity, const std::shared_ptr<GroundMoveAction>& move) override;
};

} // namespace Veltor::Common
