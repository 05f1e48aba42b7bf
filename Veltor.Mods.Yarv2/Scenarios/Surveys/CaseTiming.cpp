/*
 * Counts ticks against a case's limits and moves it from starting to acting and from observing to
 * completing; the runner makes the other moves.
 */
#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CaseTiming.h"

#include <fmt/format.h>

namespace Veltor::Yarv2 {

void CaseTiming::Tick() {
    if (IsFinished()) return;
    ++phaseTicks_;
    ++totalTicks_;
    // Tested before the moves below, so the limit wins: with a limit of 50, tick 51 errors even if
    // it would end the observation.
    if (totalTicks_ > tickLimit_) {
        Error(TimeOutMessage(phase_, totalTicks_));
        return;
    }
    if (phase_ == CasePhase::Starting && phaseTicks_ >= startTicks_)
        SetPhase(CasePhase::Acting, true);
    else if (phase_ == CasePhase::Observing && phaseTicks_ >= observeTicks_)
        SetPhase(CasePhase::Completing, true);
}

void CaseTiming::Fail(std::string message) {
    message_ = std::move(message);
    phase_ = CasePhase::Failed;
}

void CaseTiming::Error(std::string message) {
    message_ = std::move(message);
    phase_ = CasePhase::Errored;
}

void CaseTiming::SetPhase(CasePhase phase, bool reset) noexcept {
    phase_ = phase;
    if (reset) phaseTicks_ = 0;
}

std::string CaseTiming::TimeOutMessage(CasePhase phase, int32_t totalTicks) {
    return fmt::format("Timed out in {} after {} ticks", CasePhaseName(phase), totalTicks);
}

} // namespace Veltor::Yarv2
