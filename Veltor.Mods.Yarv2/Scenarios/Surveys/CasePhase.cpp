/*
 * Turns a phase into the name printed in logs and result files, through a switch with one case per
 * enumerator.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CasePhase.h"

namespace Veltor::Yarv2 {

std::string_view CasePhaseName(CasePhase phase) noexcept {
    switch (phase) {
    case CasePhase::Created: return "Created";
    case CasePhase::Starting: return "Starting";
    case CasePhase::Acting: return "Acting";
    case CasePhase::Observing: return "Observing";
    case CasePhase::Completing: return "Completing";
    case CasePhase::Passed: return "Passed";
    case CasePhase::Failed: return "Failed";
    case CasePhase::Errored: return "Errored";
    }
    // Reached only by casts of numbers outside 0 to 7.
    return "Unknown";
}

} // namespace Veltor::Yarv2
