/*
 * Decides at the cell edge how a ground step goes on. If the move action supplies a following cell
 * that the entity may enter with its present facing, another first half is queued that crosses the
 * current cell without stopping at its centre. Otherwise a second half is queued that ends at the
 * current cell's slot. Either way the new half starts where this one ended, so the path has no
 * gap.
 */
#include "Veltor.Mods.Common/Movement/Actions/CellStepFirstHalf.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Actions/CellStepSecondHalf.h"
#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& CellStepFirstHalf::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellStepFirstHalf>("CellStepFirstHalf").Base<CellStepHalf>();
    return info;
}

void CellStepFirstHalf::Completed(SimEntity& entity, const std::shared_ptr<GroundMoveAction>& move) {
    GroundMover& mover = move->Mover();
    const GridMap& map = mover.Map();
    const PackedCell to = mover.ToCell();
    const uint8_t toSlot = mover.ToSlot();
    auto [step, retry] = move->NextStep(entity);
    if (step) {
        const TurnAngle facing = map.FacingBetweenCells(to, step->first, mover.Facing()) + move->ReverseOffset();
        // A mover that cannot turn while moving runs on only in a straight line; the reverse
        // offset is already part of the compared facing.
        if (mover.Config().TurnsWhileMoving || facing == mover.Facing()) {
            // The next half reads its speed from ToCell, so the cells must move on before it
            // ticks.
            mover.SetCells(to, toSlot, step->first, step->second);
            CellStepPath next = step_;
            next.Start = step_.End;
            // The shared edge, shifted by the mean of both slot offsets: offsets of 0 and 200
            // along an axis shift it by 100.
            next.End = CellsMidpoint(entity.World(), to, step->first) +
                       (map.Shape().SubCellOffset(toSlot) + map.Shape().SubCellOffset(step->second)) / 2;
            next.StartFacing = mover.Facing();
            next.EndFacing = facing;
            next.StartOrientation = std::nullopt;
            next.EndOrientation = std::nullopt;
            if (step_.OrientationMargin >= 0)
                next.EndOrientation =
                    IntRotation::SLerp(map.TerrainOrientation(to), map.TerrainOrientation(step->first), 1, 2);
            // Overshoot is kept, so speed stays even across the edge: progress 550 over a distance
            // of 512 starts the next half at 38.
            next.CarriedProgress = progress_ - distance_;
            next.OnGround = to.Layer() == 0 && step->first.Layer() == 0;
            Queue(std::make_shared<CellStepFirstHalf>(move, next));
            return;
        }
        // The entity has to turn first: the cell waits for the next tick.
        move->PutBack(step->first);
    }
    mover.SetCells(to, toSlot, to, toSlot);
    CellStepPath second = step_;
    second.Start = step_.End;
    Int3Position end = map.SlotCentre(PackedCell(to.X(), to.Y()), toSlot);
    // The base sets the end position without a height correction, so the end itself has to lie on
    // the terrain.
    if (step_.OnGround) end = Int3Position(end.X, end.Y, end.Z - map.HeightAboveTerrain(end));
    second.End = end;
    // Equal facings keep the entity from turning during the second half.
    second.StartFacing = second.EndFacing = step_.EndFacing;
    second.StartOrientation = step_.EndOrientation;
    second.EndOrientation = std::nullopt;
    if (step_.OrientationMargin >= 0) second.EndOrientation = map.TerrainOrientation(to);
    second.CarriedProgress = 0;
    Queue(std::make_shared<CellStepSecondHalf>(move, second));
}

} // namespace Veltor::Common
