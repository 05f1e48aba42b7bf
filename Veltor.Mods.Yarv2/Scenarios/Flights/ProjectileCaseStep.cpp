/*
 * Holds the time limit and failure handling of a flight case; a finished case ignores further
 * ticks.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseStep.h"

#include <fmt/format.h>

#include <utility>

namespace Veltor::Yarv2 {

void ProjectileCaseStep::Fail(std::string message) {
    message_ = std::move(message);
    state_ = ProjectileCaseState::Failed;
}

void ProjectileCaseStep::Tick() {
    if (IsFinished()) return;
    ++ticks_;
    // With a limit of 100, tick 100 still passes and tick 101 fails. The message is formatted
    // before Fail changes the state, so it names the phase that ran out.
    if (ticks_ > tickLimit_)
        Fail(fmt::format("The case ran out of time in {} after {} ticks.", ProjectileCaseStateName(state_), ticks_));
}

} // namespace Veltor::Yarv2
