#pragma once

#include <chrono>
#include <string>

namespace Veltor {

// The time stamp of log and breadcrumb lines: local time as
// "yyyy-MM-dd HH:mm:ss.fff" (24-hour clock, always these digits, whatever
// the user's locale).
std::string FormatLogTimestamp(std::chrono::system_clock::time_point time);

} // namespace Veltor
