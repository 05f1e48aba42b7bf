#include "Veltor.Mods.Yarv2/Scenarios/Impacts/ScenarioStepState.h"

namespace Veltor::Yarv2 {

std::string ScenarioStepStateName(ScenarioStepState state) {
    switch (state) {
    case ScenarioStepState::WaitReady: return "WaitReady";
    case ScenarioStepState::CaptureBefore: return "CaptureBefore";
    case ScenarioStepState::Detonate: return "Detonate";
    case ScenarioStepState::Observe: return "Observe";
    case ScenarioStepState::CaptureAfter: return "CaptureAfter";
    case ScenarioStepState::AwaitSettled: return "AwaitSettled";
    case ScenarioStepState::Done: return "Done";
    case ScenarioStepState::Failed: return "Failed";
    }
    return std::to_string(static_cast<int32_t>(state));
}

} // namespace Veltor::Yarv2
