/*
 * Both steps turn the mover first and place it last, each with a single SetPosition call.
 * FlightStep ties climbing to horizontal travel, while AdjustAltitude changes height alone and
 * leaves roll and pitch as they are.
 */
#include "Veltor.Mods.Common/Movement/Air/FlightSteps.h"

#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Mods.Common/Geometry/FacingMath.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace Veltor::Common {

void FlightStep(SimEntity& entity, AirMover& mover, TurnAngle desiredFacing, int32_t desiredHeight,
                Int3Offset moveOverride, bool idleTurn) {
    const AirMoverConfig& config = mover.Config();
    const int32_t height = mover.Height();
    const TurnAngle oldYaw = mover.Facing();
    Int3Offset move = moveOverride;
    // A default offset means "no override". A mover that cannot slide steps along the yaw it had
    // before this tick's turn, so a turn bends its path from the next tick on.
    if (move == Int3Offset())
        move = AirMover::FlyStepFor(mover.MovementSpeed(), config.CanSlide ? desiredFacing : oldYaw);

    const TurnAngle newYaw = TurnFacingTowards(oldYaw, desiredFacing, mover.TurnSpeedFor(idleTurn).Angle());
    mover.SetFacing(newYaw);

    const TurnAngle rollAmount = idleTurn && config.IdleRoll ? *config.IdleRoll : config.Roll;
    if (rollAmount.Angle() != 0) {
        TurnAngle target(0);
        // The difference wraps within 0 to 1023, so its half tells the turn's direction: yaw 100
        // to 120 gives 20 and rolls negative, 100 to 80 gives 1004 and rolls positive. Once the
        // desired facing is reached the target is 0 and the roll levels out.
        if (newYaw != desiredFacing) target = (newYaw - oldYaw).Angle() < 512 ? -rollAmount : rollAmount;
        mover.SetRoll(TurnFacingTowards(mover.Roll(), target, config.RollStep.Angle()));
    }
    if (config.Pitch.Angle() != 0)
        mover.SetPitch(TurnFacingTowards(mover.Pitch(), config.Pitch, config.PitchStep.Angle()));

    if (height != desiredHeight || move.Z != 0) {
        // A climb angle past a quarter turn has a negative tangent; its size
        // still bounds the climb.
        const int64_t limit = std::abs(int64_t{move.HorizontalLength()} * config.ClimbAngle.Tan() / 1024);
        // A vertical part in the override takes precedence over the desired height but is limited
        // alike. With a horizontal move of 200 and a tangent of 256 the limit is 50, so a wanted
        // climb of 280 becomes 50.
        const int64_t wanted = move.Z != 0 ? move.Z : int64_t{desiredHeight} - height;
        move.Z = static_cast<int32_t>(std::clamp(wanted, -limit, limit));
    }
    mover.SetPosition(entity, mover.CenterPosition() + move);
}

// The turn is made even when the height already fits. The tick that reaches the height still
// returns true: at speed 43, going from 1200 to 1280 moves 43, then 37, and the third call returns
// false.
bool AdjustAltitude(SimEntity& entity, AirMover& mover, TurnAngle desiredFacing, int32_t desiredHeight, bool idleTurn) {
    const std::optional<TurnAngle> idleStep = idleTurn ? mover.IdleTurnSpeedBase() : std::nullopt;
    const TurnAngle step = idleStep ? *idleStep : mover.TurnSpeedBase();
    mover.SetFacing(TurnFacingTowards(mover.Facing(), desiredFacing, step.Angle()));
    const int32_t height = mover.Height();
    if (height == desiredHeight) return false;
    const int64_t vertical = std::abs(int64_t{mover.Config().VerticalSpeed});
    const int64_t dz = std::clamp(int64_t{desiredHeight} - height, -vertical, vertical);
    mover.SetPosition(entity, mover.CenterPosition() + Int3Offset(0, 0, static_cast<int32_t>(dz)));
    return true;
}

} // namespace Veltor::Common
