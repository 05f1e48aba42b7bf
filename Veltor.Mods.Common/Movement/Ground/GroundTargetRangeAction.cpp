/*
 * Chooses cells in two passes: a coarse ring in whole cells gathers them, then InRange checks each
 * against the exact world lengths. ShouldStop and ShouldRepath use the same InRange, so a cell
 * picked for the path and the spot where the entity halts are judged by one rule.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundTargetRangeAction.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

// The cell radii round outwards so that the ring never cuts off part of the band: a maxRange of
// 2500 gives (2500 + 1023) / 1024 = 3 cells, a minRange of 1500 gives 1.
GroundTargetRangeAction::GroundTargetRangeAction(SimEntity& entity, CommandTarget target, WorldLength minRange,
                                                 WorldLength maxRange,
                                                 std::optional<Int3Position> initialTargetPosition,
                                                 std::optional<ArgbColor> lineColour)
    : GroundTargetAction(entity, std::move(target), lineColour, DeferInitialisation{}), maxRange_(maxRange),
      minRange_(minRange), maxRangeCells_((maxRange.Length + 1023) / 1024), minRangeCells_(minRange.Length / 1024) {
    Initialise(entity, initialTargetPosition);
}

const TypeInfo& GroundTargetRangeAction::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<GroundTargetRangeAction>("GroundTargetRangeAction").Base<GroundTargetAction>();
    return info;
}

bool GroundTargetRangeAction::InRange(Int3Position position) const {
    const CommandTarget& effective = EffectiveTarget();
    if (!effective.IsInRange(position, maxRange_)) return false;
    return minRange_.Length <= 0 || !effective.IsInRange(position, minRange_);
}

// Distance alone is not enough: on a disabled layer, or in a cell where it may not stay, the
// entity keeps going.
bool GroundTargetRangeAction::ShouldStop(SimEntity& entity) {
    return InRange(entity.CenterPosition()) && GroundMover::IsOnEnabledLayer(entity) &&
           mover_->CanStayInCell(entity.Location());
}

bool GroundTargetRangeAction::ShouldRepath(SimEntity& entity, PackedCell previousCell) {
    // A target that moves within its cell causes no new path.
    if (previousCell == lastTargetCell_) return false;
    return !InRange(entity.CenterPosition()) || !GroundMover::IsOnEnabledLayer(entity) ||
           !mover_->CanStayInCell(entity.Location());
}

GroundTargetAction::PathResult GroundTargetRangeAction::CalculatePath(SimEntity& entity, int32_t checkLevel) {
    if (lastTargetCell_ == entity.Location()) return {true, {}};
    // The candidates are collected again only when BeginRebuild asks for it; otherwise the search
    // below uses the list as it stands.
    if (BeginRebuild(entity)) {
        const GridMap& map = mover_->Map();
        for (PackedCell cell : map.CellsInAnnulus(lastTargetCell_, minRangeCells_, maxRangeCells_, false)) {
            if (!mover_->CanStayInCell(cell) || !mover_->CanEnterCell(cell, nullptr, 3)) continue;
            // Measured from the slot the mover would take in that cell, since this is nearer to
            // where it will stand than the cell's centre.
            if (InRange(map.SlotCentre(cell, mover_->FromSlot()))) candidateCells_.push_back(cell);
        }
    }
    return PathToCandidates(entity, checkLevel);
}

} // namespace Veltor::Common
