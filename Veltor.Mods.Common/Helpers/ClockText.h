#pragma once

// Whole seconds as a clock text: hours:minutes:seconds above 3599 seconds,
// else minutes:seconds; minutes and seconds in two digits (the leading
// minutes of the short form only when padded).

#include <cstdint>
#include <string>

namespace Veltor::Common {

inline constexpr char ClockSeparator = ':';

std::string FormatClockText(int32_t seconds, bool padLeadingMinutes = true);

// The clock text of a number of simulation ticks of timestepMs each: the
// seconds are the 32-bit product divided by 1000 in single precision and
// rounded up.
std::string FormatTicksAsClock(int32_t ticks, int32_t timestepMs, bool padLeadingMinutes = true);

} // namespace Veltor::Common
