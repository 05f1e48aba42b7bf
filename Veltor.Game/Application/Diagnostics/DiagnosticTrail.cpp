/*
 * Turns run starts, failures and match samples into breadcrumb lines, gated by the identifiers
 * held in the trail. Match samples pass through a throttle that detects steady growth and then a
 * guard that lets one write succeed.
 */
#include "Veltor.Game/Application/Diagnostics/DiagnosticTrail.h"

#include "Veltor.Game/Application/Diagnostics/BreadcrumbFile.h"
#include "Veltor.Game/Application/Diagnostics/MatchProgressSource.h"
#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace Veltor {

namespace {

// Keeps unset (nullopt) apart from set but empty, and copies the value because later environment
// changes may invalidate getenv's pointer.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

} // namespace

DiagnosticTrail::DiagnosticTrail(std::optional<std::string> diagnosticId, std::optional<std::string> diagnosticSubId)
    : diagnosticId_(std::move(diagnosticId)), diagnosticSubId_(std::move(diagnosticSubId)) {}

DiagnosticTrail& DiagnosticTrail::Shared() {
    static DiagnosticTrail trail(Variable(IdVariable), Variable(SubIdVariable));
    return trail;
}

void DiagnosticTrail::ReportRunStart() {
    // Needs both identifiers, whereas failures and progress need only the main one.
    if (!HasText(diagnosticId_) || !HasText(diagnosticSubId_)) return;
    BreadcrumbFile::Append(RunStartLabel, fmt::format("id={} sub={}", *diagnosticId_, *diagnosticSubId_));
}

std::string DiagnosticTrail::FormatFailureLine(std::string_view id, const std::exception* failure,
                                               const std::optional<std::string>& subId) {
    std::string message = failure != nullptr ? std::string(failure->what()) : std::string(NoMessage);
    // Each break character becomes its own blank, so "\r\n" leaves two.
    std::replace_if(
        message.begin(), message.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::string subPart = HasText(subId) ? fmt::format(" sub={}", *subId) : std::string();
    std::string typeName = failure != nullptr ? ErrorKindName(*failure) : std::string(NoType);
    // Without a failure or sub-identifier, id 7 gives "id=7 type=(no error) message=(no message)".
    return fmt::format("id={}{} type={} message={}", id, subPart, typeName, message);
}

void DiagnosticTrail::ReportFailure(const std::exception* failure) {
    if (!IsOn()) return;
    BreadcrumbFile::Append(FailureLabel, FormatFailureLine(*diagnosticId_, failure, diagnosticSubId_));
}

void DiagnosticTrail::CheckMatchProgress(const MatchProgressSource* world, int32_t count, int32_t first, int32_t second,
                                         int64_t time) {
    if (!IsOn()) return;
    // Samples rejected here leave the throttle and the remembered world untouched.
    if (world == nullptr || !world->IsRegularMatch() || count < 1) return;
    if (world != lastWorld_) {
        lastWorld_ = world;
        progressThrottle_ = GrowthThrottle();
    }
    std::optional<int32_t> clientState = world->ClientConnectionState();
    bool connected = !clientState || *clientState == MatchProgressSource::ConnectedClientState;
    if (!connected) {
        // The next connected sample becomes the new start, so growth from before the break does
        // not count.
        progressThrottle_.started = false;
        return;
    }
    if (!progressThrottle_.Update(time, first, second, true)) return;
    // The throttle stays true on further rising samples, so the guard is what limits output to one
    // line. Returning Append's result reopens the guard after a failed write.
    progressGuard_.TryRun([&] {
        return BreadcrumbFile::Append(ProgressLabel,
                                      fmt::format("id={} sub={} map={} count={} first={} second={} time={}",
                                                  *diagnosticId_, diagnosticSubId_.value_or(std::string()),
                                                  world->MapIdentifier(), count, first, second, time));
    });
}

} // namespace Veltor
