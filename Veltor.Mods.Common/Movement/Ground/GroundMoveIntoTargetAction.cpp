/*
 * Closes the distance to a target with one turn or one step of position per tick. OnFirstRun
 * stores where the target is, and Tick measures the drift from that stored point, so the first has
 * to run before the second. Both ask TargetPosition, which is worked out afresh each time and so
 * follows a moving target. The mover's cells are not changed here; it is only given new facings
 * and centre positions.
 */
#include "Veltor.Mods.Common/Movement/Ground/GroundMoveIntoTargetAction.h"

#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Movement/Actions/SingleTargetLine.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

#include <fmt/format.h>

namespace Veltor::Common {

GroundMoveIntoTargetAction::GroundMoveIntoTargetAction(SimEntity& entity, CommandTarget target, WorldLength maxDrift,
                                                       std::optional<ArgbColor> lineColour)
    : mover_(&GroundMover::Require(entity)), target_(std::move(target)), lineColour_(lineColour), maxDrift_(maxDrift) {}

const TypeInfo& GroundMoveIntoTargetAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GroundMoveIntoTargetAction>("GroundMoveIntoTargetAction")
                                      .Base<EntityAction>()
                                      .Interface<TargetLineSource>();
    return info;
}

Int3Position GroundMoveIntoTargetAction::TargetPosition(const SimEntity& entity) const {
    // Of two positions equally far from the entity the earlier one stays, since only a smaller
    // distance replaces it.
    const Int3Position here = entity.CenterPosition();
    const CommandTarget::PositionList positions = target_.Positions();
    if (positions == nullptr || positions->empty()) return target_.CenterPosition();
    Int3Position best = positions->front();
    int64_t bestDistance = (best - here).LengthSquared();
    for (const Int3Position& p : *positions) {
        const int64_t d = (p - here).LengthSquared();
        if (d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

void GroundMoveIntoTargetAction::OnFirstRun(SimEntity& entity) {
    if (target_.Kind() != TargetKind::None) startTargetPosition_ = TargetPosition(entity);
}

bool GroundMoveIntoTargetAction::Tick(SimEntity& entity) {
    if (IsCanceling() || target_.Kind() == TargetKind::None) return true;
    GroundMover& mover = *mover_;
    // A disabled or paused mover waits without ending the action, while the test above still lets
    // a cancel end it.
    if (mover.Disabled() || mover.Paused()) return false;
    const Int3Position p = entity.CenterPosition();
    const Int3Position t = TargetPosition(entity);
    const int64_t drift = maxDrift_.Length;
    if (drift > 0 && (t - startTargetPosition_).LengthSquared() > drift * drift) return true;
    const Int3Offset v = t - p;
    // Straight above or below the target there is no yaw to turn to, so the current facing counts
    // as right.
    const TurnAngle desired = v.HorizontalLengthSquared() != 0 ? v.Yaw() : mover.Facing();
    if (desired != mover.Facing()) {
        mover.SetFacing(TurnFacingTowards(mover.Facing(), desired, mover.TurnSpeed().Angle()));
        return false;
    }
    const int64_t speed = mover.MovementSpeedForCell(entity.Location());
    // Out of reach for this tick: with speed 100 and 300 to go along one axis, the step is 300 *
    // 100 / 300 = 100. The length cannot be zero here.
    if (v.LengthSquared() > speed * speed) {
        const int32_t length = v.Length();
        mover.SetCenterPosition(p + v * static_cast<int32_t>(speed) / length);
        return false;
    }
    mover.SetCenterPosition(t);
    return true;
}

Generator<TargetLineNode> GroundMoveIntoTargetAction::TargetLineNodes(const SimEntity&) const {
    return SingleTargetLine(target_, lineColour_);
}

} // namespace Veltor::Common
