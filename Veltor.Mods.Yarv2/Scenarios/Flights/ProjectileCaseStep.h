#pragma once

// The phase machine of one flight case: the state, the ticks it has
// counted and, once failed, why. Every tick counts until the case is
// final; the tick after the limit fails it, whatever phase it is in.

#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseState.h"

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

class ProjectileCaseStep {
public:
    explicit ProjectileCaseStep(int32_t tickLimit) : tickLimit_(tickLimit) {}

    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    int32_t TickLimit() const noexcept { return tickLimit_; }
    ProjectileCaseState State() const noexcept { return state_; }
    void SetState(ProjectileCaseState state) noexcept { state_ = state; }
    int32_t Ticks() const noexcept { return ticks_; }
    void SetTicks(int32_t ticks) noexcept { ticks_ = ticks; }

    bool IsFinished() const noexcept {
        return state_ == ProjectileCaseState::Passed || state_ == ProjectileCaseState::Failed;
    }
    void ToLaunch() noexcept { state_ = ProjectileCaseState::Launch; }
    void ToFlight() noexcept { state_ = ProjectileCaseState::Flight; }
    void ToAftermath() noexcept { state_ = ProjectileCaseState::Aftermath; }
    void Pass() noexcept { state_ = ProjectileCaseState::Passed; }
    void Fail(std::string message);
    // Counts a tick unless final, and fails the case past the limit.
    void Tick();

private:
    std::string message_;
    int32_t tickLimit_;
    ProjectileCaseState state_ = ProjectileCaseState::AwaitSetup;
    int32_t ticks_ = 0;
};

} // namespace Veltor::Yarv2
