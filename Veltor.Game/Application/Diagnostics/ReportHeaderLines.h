#pragma once

// The header lines of a diagnostic report, and the small timing, grouping
// and matching helpers that the application core hands to its collections,
// timers and report writers.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {

class MtRandom;

// One line of a report; null writers are refused (NullReferenceError).
using ReportLineWriter = std::function<void(const std::string& line)>;

inline constexpr std::string_view VersionLabel = "Engine version: ";
inline constexpr std::string_view ContentSeparator = " version ";
inline constexpr std::string_view DateLabel = "Date: ";

// The seven header lines in order: the engine version (when known), the
// content (when content is loaded), the current map (when the current
// manager's world has one), the date, the platform, the runtime
// environment and the runtime versions.
void WriteReportHeaderLines(const ReportLineWriter& writer);

// Milliseconds of a tick count at the frequency (ticks per second): the
// whole seconds and the rest are scaled apart, so large counts do not
// overflow. DivideByZeroError for a frequency of 0.
int64_t TimestampMilliseconds(int64_t ticks, int64_t frequency);
// The same of the high-resolution clock.
int64_t TimestampMilliseconds();

// One record of the trace ring as the report groups them.
struct GroupedTraceRecord {
    std::string Name;
    int64_t Start = 0;
    int64_t End = 0;
    int64_t EndValue = 0;
};

struct TraceGroup {
    static constexpr std::string_view NameSeparator = " > ";
    // Every record's name, in order, joined by NameSeparator.
    std::string Names;
    // The first record's start; the last record's two end values.
    int64_t Start = 0;
    int64_t End = 0;
    int64_t EndValue = 0;
};

// ArgumentError for an empty group.
TraceGroup TraceGroupSummary(std::span<const GroupedTraceRecord> group);

// The text between two double quotes.
std::string QuoteText(std::string_view text);

// The entry's name is the key, or the file-name part of its path is.
bool MatchesByName(std::string_view name, std::string_view path, std::string_view key);

// (Next AND 0x7ff) - 1024 of the generator: -1024..1023.
// NullReferenceError without a generator.
int32_t RandomAngleSample(MtRandom* random);

// Calls the callback with the argument; NullReferenceError for none.
template <class T>
void InvokeCallback(const T& argument, const std::function<void(const T&)>& callback);

} // namespace Veltor

#include "Veltor.Game/Support/Errors.h"

template <class T>
void Veltor::InvokeCallback(const T& argument, const std::function<void(const T&)>& callback) {
    if (!callback) throw NullReferenceError("No callback was given.");
    callback(argument);
}
