#pragma once

// The phase machine of one weapon impact case. It counts the ticks the case
// has taken and fails it by itself once they pass the limit, so that no case
// can hang the run.

#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioStepState.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class ScenarioStep {
public:
    explicit ScenarioStep(int32_t tickLimit) : tickLimit_(tickLimit) {}

    ScenarioStepState State() const noexcept { return state_; }
    void SetState(ScenarioStepState state) noexcept { state_ = state; }
    const std::string& FailureMessage() const noexcept { return failureMessage_; }
    void SetFailureMessage(std::string message) { failureMessage_ = std::move(message); }
    int32_t Ticks() const noexcept { return ticks_; }
    void SetTicks(int32_t ticks) noexcept { ticks_ = ticks; }
    int32_t TickLimit() const noexcept { return tickLimit_; }

    // Counts a tick unless the case is over; the tick after the limit fails
    // the case.
    void Tick();

    // InvalidOperationError, changing nothing, when the step is not in
    // `from`. The tick count goes on.
    void Advance(ScenarioStepState from, ScenarioStepState to);
    void FinishWaitReady() { Advance(ScenarioStepState::WaitReady, ScenarioStepState::CaptureBefore); }
    void FinishCaptureBefore() { Advance(ScenarioStepState::CaptureBefore, ScenarioStepState::Detonate); }
    void FinishDetonate() { Advance(ScenarioStepState::Detonate, ScenarioStepState::Observe); }
    void FinishObserve() { Advance(ScenarioStepState::Observe, ScenarioStepState::CaptureAfter); }
    void FinishCaptureAfter() { Advance(ScenarioStepState::CaptureAfter, ScenarioStepState::AwaitSettled); }
    void FinishAwaitSettled() { Advance(ScenarioStepState::AwaitSettled, ScenarioStepState::Done); }

    // Fails the case with the reason, whatever its phase.
    void Fail(std::string message);
    bool IsFinished() const noexcept {
        return state_ == ScenarioStepState::Done || state_ == ScenarioStepState::Failed;
    }

private:
    std::string failureMessage_;
    int32_t tickLimit_;
    ScenarioStepState state_ = ScenarioStepState::WaitReady;
    int32_t ticks_ = 0;
};

} // namespace Veltor::Yarv2
