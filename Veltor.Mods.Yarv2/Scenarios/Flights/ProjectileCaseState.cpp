/*
 * Turns a case state into the text shown for it. The views point at string literals, so they stay
 * valid for the whole run and need no owner.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Flights/ProjectileCaseState.h"

namespace Veltor::Yarv2 {

std::string_view ProjectileCaseStateName(ProjectileCaseState state) {
    switch (state) {
    case ProjectileCaseState::AwaitSetup: return "AwaitSetup";
    case ProjectileCaseState::Launch: return "Launch";
    case ProjectileCaseState::Flight: return "Flight";
    case ProjectileCaseState::Aftermath: return "Aftermath";
    case ProjectileCaseState::Passed: return "Passed";
    case ProjectileCaseState::Failed: return "Failed";
    }
    return "Unknown";
}

} // namespace Veltor::Yarv2
