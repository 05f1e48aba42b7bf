/*
 * Reads the host's clock and zone offset, and carries the pair into and out of the global
 * settings. Stamp writes both fields from a single reading, so they belong to the same moment; Of
 * only reads them back and touches no clock. One clock source serves the whole process:
 * SetHostClockSource replaces it and ReadHostClock falls back to the system clock while it is
 * empty.
 */
#include "Veltor.Game/Session/MatchStartTime.h"

#include "Veltor.Game/Session/SessionGlobalSettings.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace Veltor {
namespace {

std::function<int64_t()>& InstalledHostClock() {
    static std::function<int64_t()> source;
    return source;
}

} // namespace

MatchStartTime MatchStartTime::ReadHostClock() {
    const std::function<int64_t()>& source = InstalledHostClock();
    MatchStartTime now;
    now.UnixSeconds =
        source ? source()
               : std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                     .count();
    // localtime_r is not required to look at the TZ variable itself, so the zone is loaded first.
    tzset();
    const std::time_t seconds = static_cast<std::time_t>(now.UnixSeconds);
    std::tm local{};
    // The offset is the one valid at that second, daylight saving included: a host two hours ahead
    // of UTC gives 7200. If the conversion fails, the offset stays 0.
    if (localtime_r(&seconds, &local) != nullptr) now.UtcOffsetSeconds = static_cast<int32_t>(local.tm_gmtoff);
    return now;
}

void MatchStartTime::SetHostClockSource(std::function<int64_t()> source) { InstalledHostClock() = std::move(source); }

MatchStartTime MatchStartTime::Of(const SessionGlobalSettings& settings) noexcept {
    return MatchStartTime{settings.StartTime, settings.StartUtcOffset};
}

void MatchStartTime::Stamp(SessionGlobalSettings& settings) {
    const MatchStartTime now = ReadHostClock();
    settings.StartTime = now.UnixSeconds;
    settings.StartUtcOffset = now.UtcOffsetSeconds;
}

} // namespace Veltor
