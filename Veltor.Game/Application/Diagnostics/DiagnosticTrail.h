#pragma once

// Reports to the breadcrumb file when the process runs with a diagnostics
// identifier in its environment (VELTOR_DIAGNOSTIC_ID, with an optional
// VELTOR_DIAGNOSTIC_SUB_ID): the start of a run, failures, and once per
// process that a match has made steady progress. Without an identifier the
// trail is off and writes nothing.
//
// Shared() reads the environment once, on first use. Not locked apart from
// the progress guard: the progress check runs on the game thread.

#include "Veltor.Game/Application/Diagnostics/GrowthThrottle.h"
#include "Veltor.Game/Application/Diagnostics/RunOnceGuard.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace Veltor {

class MatchProgressSource;

class DiagnosticTrail {
public:
    static constexpr const char* IdVariable = "VELTOR_DIAGNOSTIC_ID";
    static constexpr const char* SubIdVariable = "VELTOR_DIAGNOSTIC_SUB_ID";
    static constexpr std::string_view RunStartLabel = "run-start";
    static constexpr std::string_view FailureLabel = "failure";
    static constexpr std::string_view ProgressLabel = "match-progress";
    static constexpr std::string_view NoMessage = "(no message)";
    static constexpr std::string_view NoType = "(no error)";

    DiagnosticTrail(std::optional<std::string> diagnosticId, std::optional<std::string> diagnosticSubId);

    // The process's trail, from the environment.
    static DiagnosticTrail& Shared();

    bool IsOn() const noexcept { return diagnosticId_ && !diagnosticId_->empty(); }
    const std::optional<std::string>& DiagnosticId() const noexcept { return diagnosticId_; }
    const std::optional<std::string>& DiagnosticSubId() const noexcept { return diagnosticSubId_; }

    // "id=<id> sub=<sub-id>" under the run-start label, when both are set.
    void ReportRunStart();
    // The failure line under the failure label, when the trail is on.
    void ReportFailure(const std::exception* failure);
    // "id=<id>[ sub=<sub-id>] type=<error kind> message=<message>" on one
    // line: line breaks in the message become blanks.
    static std::string FormatFailureLine(std::string_view id, const std::exception* failure,
                                         const std::optional<std::string>& subId);

    // Samples a running match (count ≥ 1 and two counters that grow while it
    // runs). The first time a connected regular match has grown both counters
    // by 100 over 10 seconds while still rising, one progress line is
    // written; a new world starts a new measurement, and so does every sample
    // taken while a client is not connected. A failed write lets a later
    // sample try again. The world is only compared by address, never kept.
    void CheckMatchProgress(const MatchProgressSource* world, int32_t count, int32_t first, int32_t second,
                            int64_t time);

    const RunOnceGuard& ProgressGuard() const noexcept { return progressGuard_; }
    const GrowthThrottle& ProgressThrottle() const noexcept { return progressThrottle_; }

private:
    std::optional<std::string> diagnosticId_;
    std::optional<std::string> diagnosticSubId_;
    RunOnceGuard progressGuard_;
    GrowthThrottle progressThrottle_;
    const MatchProgressSource* lastWorld_ = nullptr;
};

} // namespace Veltor
