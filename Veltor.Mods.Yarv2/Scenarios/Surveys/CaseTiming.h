#pragma once

// The phase machine of one spawn-and-kill case with its tick budget. The
// runners tick it only while a case starts (phase 1) and while it is
// observed (phase 3): the acting and completing steps run within one tick
// and are not counted. Past the budget the case errors with a time-out
// message.

#include "Veltor.Mods.Yarv2/Scenarios/Surveys/CasePhase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Yarv2 {

class CaseTiming {
public:
    CaseTiming(int32_t startTicks, int32_t observeTicks, int32_t tickLimit) noexcept
        : startTicks_(startTicks), observeTicks_(observeTicks), tickLimit_(tickLimit) {}
    // One tick count for both the start and the observation.
    CaseTiming(int32_t ticks, int32_t tickLimit) noexcept : CaseTiming(ticks, ticks, tickLimit) {}

    // Nothing in a final phase. Otherwise counts the tick; past the limit
    // the case errors, else a starting case that has waited its start ticks
    // goes on to acting and an observed one that has waited its observe
    // ticks to completing.
    void Tick();

    void BeginStarting() noexcept { SetPhase(CasePhase::Starting, true); }
    void BeginObserving() noexcept { SetPhase(CasePhase::Observing, true); }
    void Pass() noexcept { SetPhase(CasePhase::Passed, true); }
    // These two keep the count of the phase they end.
    void Fail(std::string message);
    void Error(std::string message);
    void SetPhase(CasePhase phase, bool reset) noexcept;
    bool IsFinished() const noexcept { return IsFinalPhase(phase_); }

    CasePhase Phase() const noexcept { return phase_; }
    void SetPhase(CasePhase phase) noexcept { phase_ = phase; }
    const std::string& Message() const noexcept { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }
    int32_t StartTicks() const noexcept { return startTicks_; }
    int32_t ObserveTicks() const noexcept { return observeTicks_; }
    int32_t TickLimit() const noexcept { return tickLimit_; }
    int32_t PhaseTicks() const noexcept { return phaseTicks_; }
    int32_t TotalTicks() const noexcept { return totalTicks_; }

    // "Timed out in <phase> after <ticks> ticks".
    static std::string TimeOutMessage(CasePhase phase, int32_t totalTicks);

private:
    std::string message_;
    int32_t startTicks_;
    int32_t observeTicks_;
    int32_t tickLimit_;
    int32_t phaseTicks_ = 0;
    int32_t totalTicks_ = 0;
    CasePhase phase_ = CasePhase::Created;
};

} // namespace Veltor::Yarv2
