/*
 * Moves an entity along one stretch of a ground step, tick by tick. The constructor fixes the
 * length, the tilt blend distance and, if wanted, the arc; Tick then adds the mover's speed to
 * progress_ and derives position, tilt and facing from progress_ over length_. When progress
 * reaches the length, Tick places the entity on the end, records the tick in the move action and
 * queues whatever OnArrived returns. That record is shared by successive halves, so it has to be
 * written before the next one runs.
 */
#include "Veltor.Mods.Common/Movement/Ground/CellStepHalf.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/CheckedMath.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveAction.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <algorithm>
#include <limits>

namespace Veltor::Common {

namespace {

// The facing's sideways vector, 1024 long.
Int3Offset Sideways(TurnAngle facing) { return Int3Offset(1024, 0, 0).Rotate(IntRotation::FromYaw(facing)); }

} // namespace

CellStepHalf::CellStepHalf(std::shared_ptr<GroundMoveAction> move, const CellStepPath& step)
    : move_(move), moveAction_(move.get()), start_(step.Start), end_(step.End), startFacing_(step.StartFacing),
      endFacing_(step.EndFacing), terrainFollowing_(step.TerrainFollowing), progress_(step.InitialProgress),
      startOrientation_(step.StartOrientation), endOrientation_(step.EndOrientation) {
    if (move == nullptr) throw NullReferenceError("A step half needs its move action.");
    SetInterruptible(false);
    length_ = (end_ - start_).Length();
    // Capping at half the length keeps the start and end blends from overlapping: a length of 724
    // with a margin of 500 gives 362.
    blendDistance_ = std::min(length_ / 2, step.Margin);
    turnsWhileMoving_ = move->Mover().Config().TurnsWhileMoving;
    if (step.WantCurve) SetUpArc();
}

std::optional<int32_t> CellStepHalf::ArcParameter(int32_t numerator, int32_t cross) noexcept {
    if (cross == 0 || (cross == -1 && numerator == std::numeric_limits<int32_t>::min())) return std::nullopt;
    return numerator / cross;
}

// Finds t so that start + t * p / 1024 lies on the line through the end along q. With p (1024, 0),
// q (0, 1024) and start - end (-512, 512), cross is -1048576 and the numerator -536870912, so t is
// 512: the centre lies 512 along X from the start, and both radii are 512.
void CellStepHalf::SetUpArc() {
    const Int3Offset p = Sideways(startFacing_);
    const Int3Offset q = Sideways(endFacing_);
    const int32_t cross = p.Y * q.X - p.X * q.Y;
    const Int3Offset d = start_ - end_;
    const int32_t numerator = static_cast<int32_t>(static_cast<uint32_t>(d.X * q.Y - d.Y * q.X) << 10);
    const std::optional<int32_t> parameter = ArcParameter(numerator, cross);
    // Nothing has been written yet, so curved_ stays false and Tick takes the straight branch.
    if (!parameter) return;
    const int32_t t = *parameter;
    centre_ = Int3Position(start_.X + (t * p.X) / 1024, start_.Y + (t * p.Y) / 1024, 0);
    // Both vectors run from the end point to the centre, and Tick turns their yaws back into
    // positions with +r on the Y axis. Reversing one side alone would put the entity across the
    // centre.
    const Int3Offset toStart = centre_ - start_;
    const Int3Offset toEnd = centre_ - end_;
    startRadius_ = toStart.HorizontalLength();
    startAngle_ = toStart.Yaw();
    endRadius_ = toEnd.HorizontalLength();
    endAngle_ = toEnd.Yaw();
    curved_ = true;
}

const TypeInfo& CellStepHalf::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellStepHalf>("CellStepHalf").Base<EntityAction>();
    return info;
}

std::vector<CommandTarget> CellStepHalf::Targets() const {
    const std::shared_ptr<GroundMoveAction> move = move_.lock();
    return move == nullptr ? std::vector<CommandTarget>{} : move->Targets();
}

TurnAngle CellStepHalf::TurnedFacing(const GroundMover& mover) const {
    return TurnFacingTowards(mover.Facing(), endFacing_, mover.Config().TurnSpeed.Angle());
}

bool CellStepHalf::Tick(SimEntity& entity) {
    // Every tick of every moving unit comes here: no reference count changes
    // (two atomic operations) until the arrival.
    if (move_.expired()) return true;
    GroundMoveAction* const move = moveAction_;
    GroundMover& mover = move->Mover();
    const GridMap& map = mover.Map();
    const int32_t now = entity.World().FrameNumber();
    // A half taking over from one that arrived this tick does not advance again.
    if (move->LastStepTick < now) progress_ += mover.SpeedInToCell();

    // A zero length with progress at 0 or above goes straight to the arrival, which keeps the
    // divisions by length_ from meeting zero.
    if (progress_ < length_) {
        Int3Position position;
        if (curved_) {
            const TurnAngle angle = TurnAngle::Lerp(startAngle_, endAngle_, progress_, length_);
            // The two radii can differ, so the radius slides from one to the other: from 512 to
            // 520, halfway along, it is 516.
            const int32_t r = startRadius_ + Divide((endRadius_ - startRadius_) * progress_, length_);
            // The centre's Z is 0, so this is the absolute height.
            const int32_t z = start_.Z + Divide((end_.Z - start_.Z) * progress_, length_);
            position = centre_ + Int3Offset(0, r, z).Rotate(IntRotation::FromYaw(angle));
        } else {
            position = Int3Position::Lerp(start_, end_, progress_, length_);
        }
        if (terrainFollowing_)
            position = Int3Position(position.X, position.Y, position.Z - map.HeightAboveTerrain(position));
        mover.SetCenterPosition(position);

        if (mover.Config().TerrainOrientationMargin >= 0) {
            // With a length of 724 and a blend distance of 200, the tilt changes below progress
            // 200 and from 525 on; between them it is left as last set. The strict comparisons
            // also keep a blend distance of 0 out of the division.
            if (startOrientation_ && progress_ < blendDistance_)
                mover.SetTerrainOrientation(IntRotation::SLerp(
                    *startOrientation_, map.TerrainOrientation(mover.FromCell()), progress_, blendDistance_));
            else if (endOrientation_ && length_ - progress_ < blendDistance_)
                mover.SetTerrainOrientation(IntRotation::SLerp(
                    *endOrientation_, map.TerrainOrientation(mover.FromCell()), length_ - progress_, blendDistance_));
        }

        mover.SetFacing(turnsWhileMoving_ ? TurnedFacing(mover)
                                          : TurnAngle::Lerp(startFacing_, endFacing_, progress_, length_));
        return false;
    }

    Int3Position position = end_;
    if (terrainFollowing_)
        position = Int3Position(position.X, position.Y, position.Z - map.HeightAboveTerrain(position));
    mover.SetCenterPosition(position);
    // An entity that turns while moving is not snapped to the end facing and may arrive still
    // short of it.
    mover.SetFacing(turnsWhileMoving_ ? TurnedFacing(mover) : endFacing_);
    move->LastStepTick = now;
    if (std::shared_ptr<EntityAction> next = OnArrived(entity, mover, move_.lock())) Queue(std::move(next));
    return true;
}

// From here on Targets returns an empty list and moveAction_ must not be read; a further Tick
// would stop at the expired check.
void CellStepHalf::OnLastRun(SimEntity&) { move_.reset(); }

} // namespace Veltor::Common
