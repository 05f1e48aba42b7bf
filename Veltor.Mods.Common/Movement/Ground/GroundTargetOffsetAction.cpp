/*
 * Follows a target at a fixed offset instead of stopping anywhere beside it. The offset is applied
 * when the target's cell is worked out, so the inherited repath check compares shifted cells, and
 * CalculatePath aims at that single cell without the once-per-tick rebuild of the base.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetOffsetAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <cstdlib>

namespace Veltor::Common {

// A missing offset becomes zero, which aims at the target's own cell. offset_ is set only after
// the base is built, so the base must not use it yet.
GroundTargetOffsetAction::GroundTargetOffsetAction(SimEntity& entity, CommandTarget target,
                                                   std::optional<Int3Offset> offset,
                                                   std::optional<ArgbColor> lineColour, DeferInitialisation defer)
    : GroundTargetAction(entity, std::move(target), lineColour, defer), offset_(offset.value_or(Int3Offset())) {}

GroundTargetOffsetAction::GroundTargetOffsetAction(SimEntity& entity, CommandTarget target,
                                                   std::optional<Int3Offset> offset,
                                                   std::optional<Int3Position> initialTargetPosition,
                                                   std::optional<ArgbColor> lineColour)
    : GroundTargetOffsetAction(entity, std::move(target), offset, lineColour, DeferInitialisation{}) {
    // Called in the body, where offset_ is set and this class's OnTargetChanged is the one
    // reached.
    Initialise(entity, initialTargetPosition);
}

const TypeInfo& GroundTargetOffsetAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroundTargetOffsetAction>("GroundTargetOffsetAction").Base<GroundTargetAction>();
    return info;
}

void GroundTargetOffsetAction::OnTargetChanged(SimEntity&, const CommandTarget& target) {
    lastTargetCell_ = mover_->Map().CellOfPosition(target.CenterPosition() + offset_);
}

// Makes the base Tick cancel the action once the target in use is a plain place.
bool GroundTargetOffsetAction::ShouldStop(SimEntity&) { return EffectiveTarget().Kind() == TargetKind::Terrain; }

GroundTargetAction::PathResult GroundTargetOffsetAction::CalculatePath(SimEntity& entity, int32_t checkLevel) {
    const PackedCell here = entity.Location();
    if (lastTargetCell_ == here) return {true, {}};
    // Diagonals count: from (10,10) the cell (11,9) is adjacent, while (12,10) is not.
    const bool adjacent =
        std::abs(lastTargetCell_.X() - here.X()) <= 1 && std::abs(lastTargetCell_.Y() - here.Y()) <= 1;
    // A blocked cell right beside the entity gives no path, so it waits there. A blocked cell
    // further off is still approached.
    if (!mover_->CanEnterCell(lastTargetCell_, nullptr, 3) && adjacent) return {false, {}};
    // Keeps exactly one candidate, replaced whenever the shifted target cell has moved.
    if (candidateCells_.size() != 1) {
        candidateCells_.clear();
        candidateCells_.push_back(lastTargetCell_);
    } else if (candidateCells_[0] != lastTargetCell_) {
        candidateCells_[0] = lastTargetCell_;
    }
    return PathToCandidates(entity, checkLevel);
}

} // namespace Veltor::Common
