/*
 * Step walks through three states held in active_ and waiting_: disarmed, armed until the move's
 * result is read, and counting down a wait.
 */
#include "Veltor.Mods.Common/Movement/Ground/RepeatCountdown.h"

#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"

namespace Veltor::Common {

std::pair<bool, bool> RepeatCountdown::Step(bool abort) {
    if (!active_) return {false, false};
    if (waiting_) {
        // Tested before abort, so a wait that has begun runs to its end. A draw of 20 handles the
        // next 20 steps, the last of which disarms; a draw of 0 ends on the next step.
        if (ticksLeft_ < 1 || --ticksLeft_ == 0) active_ = waiting_ = false;
        return {true, false};
    }
    if (abort) return {true, true};
    if (mover_ == nullptr) {
        active_ = false;
        return {false, false};
    }
    const GroundMover::MoveResult result = mover_->LastMoveResult;
    if (result == GroundMover::MoveResult::Stopped || result == GroundMover::MoveResult::Arrived) {
        active_ = false;
        return {false, false};
    }
    if (result == GroundMover::MoveResult::GaveUp && !retryAfterGivingUp_) return {true, true};
    waiting_ = true;
    ticksLeft_ = world_->SharedRandom().Next(low_, high_);
    return {true, false};
}

} // namespace Veltor::Common
