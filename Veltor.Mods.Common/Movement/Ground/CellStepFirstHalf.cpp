/*
 * Carries an entity to the boundary ahead of its to-cell and decides there how the step goes on.
 * CellStepHalf::Tick calls OnArrived once the stretch is covered. OnArrived takes the next cell
 * from the move action and asks CanCurveInto whether another first half may follow as a curve; if
 * not, it makes a second half that stops. Either way the overshoot passes to the new half, and the
 * mover's cells change only after that half is built, because the turn check reads the old pair.
 */
#include "Veltor.Mods.Common/Movement/Ground/CellStepFirstHalf.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/EntityRelations.h"
#include "Veltor.Mods.Common/Movement/Cells/CellCentres.h"
#include "Veltor.Mods.Common/Movement/Ground/CellStepSecondHalf.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

const TypeInfo& CellStepFirstHalf::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellStepFirstHalf>("CellStepFirstHalf").Base<CellStepHalf>();
    return info;
}

bool CellStepFirstHalf::CanCurveInto(const SimEntity& entity, const GroundMover& mover, PackedCell nextCell,
                                     const GridMap& map) const {
    const GroundMoverConfig& config = mover.Config();
    if (config.NoCurves || TurnsWhileMoving()) return false;
    const std::shared_ptr<GroundMoveAction> move = move_.lock();
    if (move == nullptr) throw NullReferenceError("A step half needs its move action.");
    // The limit applies only while the reverse offset is non-zero. With a start frame of 100 and a
    // limit of 40, frame 139 may still curve and frame 140 may not.
    if (move->ReverseOffset().Angle() != 0 &&
        entity.World().FrameNumber() - move->StartFrame() >= config.ReverseTickLimit)
        return false;
    const TurnAngle facing = mover.Facing();
    // The difference of the two step directions wraps at 1024: a step at 128 followed by one at 0
    // gives 896 and may curve, while doubling back gives 512 and may not.
    const int32_t turn = (map.FacingBetweenCells(nextCell, mover.ToCell(), facing) -
                          map.FacingBetweenCells(mover.ToCell(), mover.FromCell(), facing))
                             .Angle();
    return (turn >= 1 && turn <= 383) || turn >= 641;
}

std::shared_ptr<EntityAction> CellStepFirstHalf::OnArrived(SimEntity& entity, GroundMover& mover,
                                                           const std::shared_ptr<GroundMoveAction>& move) {
    const GridMap& map = mover.Map();
    const GridShape& shape = map.Shape();
    const PackedCell from = mover.FromCell();
    const PackedCell to = mover.ToCell();
    const uint8_t toSlot = mover.ToSlot();
    const Int3Offset fromOffset = shape.SubCellOffset(mover.FromSlot());
    const Int3Offset toOffset = shape.SubCellOffset(toSlot);
    const TurnAngle facing = mover.Facing();
    const int32_t margin = mover.Config().TerrainOrientationMargin;
    // The average of both slots' offsets keeps the boundary point on the entity's own track: X
    // offsets of -300 and 100 shift it by -100.
    const Int3Position boundary = CellsMidpoint(entity.World(), from, to) + (fromOffset + toOffset) / 2;

    auto [step, retry] = move->NextStep(entity);
    if (step) {
        const PackedCell next = step->first;
        if (!mover.Disabled() && !mover.Paused() && CanCurveInto(entity, mover, next, map)) {
            CellStepPath onward;
            onward.Start = boundary;
            onward.End = CellsMidpoint(entity.World(), to, next) + (toOffset + shape.SubCellOffset(step->second)) / 2;
            onward.StartFacing = facing;
            onward.EndFacing = map.FacingBetweenCells(to, next, facing) + move->ReverseOffset();
            // Starting from the tilt this half ended on avoids a jump at the boundary.
            onward.StartOrientation = EndOrientation();
            if (margin >= 0)
                onward.EndOrientation =
                    IntRotation::SLerp(map.TerrainOrientation(to), map.TerrainOrientation(next), 1, 2);
            onward.Margin = margin;
            // Tick gets here only with progress_ at or above the length, so this is never
            // negative: 530 on a length of 512 starts the next half at 18.
            onward.InitialProgress = progress_ - Length();
            onward.WantCurve = true;
            onward.TerrainFollowing = to.Layer() == 0 && next.Layer() == 0;
            auto half = MakeStepHalf<CellStepFirstHalf>(move, onward);
            mover.NotifyEnteringCell();
            mover.SetCells(to, toSlot, next, step->second);
            return half;
        }
        // The cell stays the next one; the entity stops in its to-cell first.
        move->PutBack(next);
    }

    CellStepPath stop;
    stop.Start = boundary;
    stop.End = CellCentreOnLayer(entity.World(), to) + toOffset;
    stop.StartFacing = facing;
    // Without turning on the move the facing stays as it is, since Tick has just set it to this
    // half's end facing.
    stop.EndFacing = TurnsWhileMoving() ? map.FacingBetweenCells(from, to, facing) + move->ReverseOffset() : facing;
    stop.StartOrientation = EndOrientation();
    stop.Margin = margin;
    stop.InitialProgress = progress_ - Length();
    stop.WantCurve = false;
    stop.TerrainFollowing = TerrainFollowing();
    auto half = MakeStepHalf<CellStepSecondHalf>(move, stop);
    mover.NotifyStoppingInCell();
    // From-cell and to-cell become the same, and the second half reads that to-cell when it
    // arrives.
    mover.SetCells(to, toSlot, to, toSlot);
    return half;
}

} // namespace Veltor::Common
