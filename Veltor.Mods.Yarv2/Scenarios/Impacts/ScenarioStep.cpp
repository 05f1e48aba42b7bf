#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioStep.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void ScenarioStep::Tick() {
    if (IsFinished()) return;
    ++ticks_;
    if (ticks_ > tickLimit_) {
        failureMessage_ = fmt::format("Timed out in {} after {} ticks.", ScenarioStepStateName(state_), ticks_);
        state_ = ScenarioStepState::Failed;
    }
}

void ScenarioStep::Advance(ScenarioStepState from, ScenarioStepState to) {
    if (state_ != from)
        throw InvalidOperationError(fmt::format("The step is in {}, not in {} as the move expects.",
                                                ScenarioStepStateName(state_), ScenarioStepStateName(from)));
    state_ = to;
}

void ScenarioStep::Fail(std::string message) {
    failureMessage_ = std::move(message);
    state_ = ScenarioStepState::Failed;
}

} // namespace Veltor::Yarv2
