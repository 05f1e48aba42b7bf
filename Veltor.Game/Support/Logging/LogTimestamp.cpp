/*
 * Splits a time point into whole seconds, broken down as local time, and the milliseconds left
 * over.
 */
#include "Veltor.Game/Support/Logging/LogTimestamp.h"

#include <fmt/format.h>

#include <ctime>

namespace Veltor {

std::string FormatLogTimestamp(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    auto sinceEpoch = time.time_since_epoch();
    // Rounds down, not toward zero, so the rest is 0 to 999 before 1970 too: -1 ms gives second -1
    // and 999.
    auto wholeSeconds = floor<seconds>(sinceEpoch);
    auto milliseconds = duration_cast<std::chrono::milliseconds>(sinceEpoch - wholeSeconds).count();
    std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    localtime_r(&seconds, &local);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, milliseconds);
}

} // namespace Veltor
