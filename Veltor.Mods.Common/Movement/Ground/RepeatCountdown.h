#pragma once

// The pause an action takes between the ground moves it sends its entity
// on. Armed when a move is queued, the next step reads the move's result
// from the ground mover: arrived or stopped disarms it, gave up ends the
// caller (unless it retries after giving up), anything else starts a random
// wait from the world's shared generator, counted by the following steps.

#include <cstdint>
#include <utility>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class GroundMover;

class RepeatCountdown {
public:
    // The mover may be null (an entity that moves otherwise).
    RepeatCountdown(SimulationWorld& world, const GroundMover* mover) noexcept : world_(&world), mover_(mover) {}

    bool RetryAfterGivingUp() const noexcept { return retryAfterGivingUp_; }
    void SetRetryAfterGivingUp(bool value) noexcept { retryAfterGivingUp_ = value; }
    // (low inclusive, high exclusive); (20, 31) unless set.
    std::pair<int32_t, int32_t> DelayRange() const noexcept { return {low_, high_}; }
    void SetDelayRange(int32_t low, int32_t high) noexcept {
        low_ = low;
        high_ = high;
    }

    void Arm() noexcept { active_ = true; }
    bool IsArmed() const noexcept { return active_; }
    bool IsWaiting() const noexcept { return waiting_; }

    // (handled: the caller returns at once, result: what it returns then).
    // ArgumentOutOfRangeError from the generator for a range whose high
    // bound is below the low one.
    std::pair<bool, bool> Step(bool abort);

private:
    SimulationWorld* world_;
    const GroundMover* mover_;
    bool retryAfterGivingUp_ = false;
    int32_t low_ = 20, high_ = 31;
    bool active_ = false;
    bool waiting_ = false;
    int32_t ticksLeft_ = 0;
};

} // namespace Veltor::Common
