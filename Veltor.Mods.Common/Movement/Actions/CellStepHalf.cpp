/*
 * Moves an entity along one half of a step and calls Completed when its end is reached. Progress
 * is a length that grows by the mover's speed and is compared with the half's distance; position,
 * tilt and facing are derived from that ratio, except for movers that turn at their own rate. The
 * tick stamp on the move action is shared by successive halves, so they must all use the same
 * action.
 */
#include "Veltor.Mods.Common/Movement/Actions/CellStepHalf.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Helpers/FacingMath.h"
#include "Veltor.Mods.Common/Movement/Actions/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/GroundMover.h"

namespace Veltor::Common {

CellStepHalf::CellStepHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step)
    : move_(move), step_(step) {
    if (move == nullptr) throw NullReferenceError("A step half needs its move action.");
    SetInterruptible(false);
    distance_ = (step.End - step.Start).Length();
    progress_ = step.CarriedProgress;
}

const TypeInfo& CellStepHalf::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellStepHalf>("CellStepHalf").Base<EntityAction>();
    return info;
}

bool CellStepHalf::Tick(SimEntity& entity) {
    const std::shared_ptr<GroundMoveAction> move = move_.lock();
    // With the move action gone the half ends without Completed, so no further half is queued.
    if (move == nullptr) return true;
    GroundMover& mover = move->Mover();
    const int32_t now = entity.World().FrameNumber();
    // A half that starts in the tick in which its predecessor ended adds no speed, though its
    // carried progress still places it. If one ends in tick 50, the next first advances in tick
    // 51.
    if (move->LastStepTick < now) progress_ += mover.MovementSpeedForCell(mover.ToCell());
    // A half of zero length fails this test at once, so the interpolations below never get a zero
    // distance.
    if (progress_ < distance_) {
        Int3Position p = step_.Arc ? Int3Position::LerpQuadratic(step_.Start, step_.End, TurnAngle(64), progress_,
                                                                 distance_)
                                   : Int3Position::Lerp(step_.Start, step_.End, progress_, distance_);
        if (step_.OnGround) {
            const GridMap& map = mover.Map();
            p = Int3Position(p.X, p.Y, p.Z - map.HeightAboveTerrain(p));
        }
        mover.SetCenterPosition(p);
        if (step_.EndOrientation && step_.OrientationMargin >= 0) {
            // Without a start tilt the blend begins from whatever tilt the mover has now.
            const IntRotation from = step_.StartOrientation.value_or(mover.TerrainOrientation());
            mover.SetTerrainOrientation(IntRotation::SLerp(from, *step_.EndOrientation, progress_, distance_));
        }
        if (mover.Config().TurnsWhileMoving)
            mover.SetFacing(TurnFacingTowards(mover.Facing(), step_.EndFacing, mover.TurnSpeed().Angle()));
        else
            mover.SetFacing(TurnAngle::Lerp(step_.StartFacing, step_.EndFacing, progress_, distance_));
        return false;
    }
    // Sets the exact end, since progress may have passed it.
    mover.SetCenterPosition(step_.End);
    mover.SetFacing(step_.EndFacing);
    if (step_.EndOrientation) mover.SetTerrainOrientation(*step_.EndOrientation);
    // Written before Completed, so a half queued there already sees this tick as used.
    move->LastStepTick = now;
    Completed(entity, move);
    return true;
}

void CellStepHalf::OnLastRun(SimEntity&) { move_.reset(); }

} // namespace Veltor::Common
