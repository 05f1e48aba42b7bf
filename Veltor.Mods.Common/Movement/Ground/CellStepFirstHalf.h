#pragma once

// The stretch to the boundary between two cells: from where the entity
// stands to the edge it shares with its to-cell, or, once under way, from
// the boundary behind a cell through it to the boundary with the next cell
// of the path (an arc where the turn allows). At the boundary it asks the
// move action for the following cell and curves on into it when it may;
// otherwise the second half takes the entity to its position in the to-cell.

#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"

#include "Veltor.Game/Primitives/PackedCell.h"

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class CellStepFirstHalf final : public CellStepHalf {
public:
    CellStepFirstHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step)
        : CellStepHalf(std::move(move), step) {}

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

    // Whether the motion may run on into nextCell as one arc: not when the
    // class drives no curves or turns while it moves, not while reversing
    // past the reverse time limit, and only for a turn between the two steps
    // of 1..383 or 641..1023 (straight on and sharp turns stop at the cell).
    bool CanCurveInto(const SimEntity& entity, const GroundMover& mover, PackedCell nextCell, const GridMap& map) const;

protected:
    std::shared_ptr<EntityAction> OnArrived(SimEntity& entity, GroundMover& mover,
                                            const std::shared_ptr<GroundMoveAction>& move) override;
};

} // namespace Veltor::Common
