#pragma once

// The moment a match started, as the host's clock and time zone read it
// when the host started the game. The host stamps it into the game set-up
// (and so into every peer's set-up and the replay), so that scripts that
// ask for the date and time read the same on every peer and in every
// replay, whatever their own clocks and time zones say.

#include <cstdint>
#include <functional>

namespace Veltor {

class SessionGlobalSettings;

struct MatchStartTime {
    // Seconds since 1970-01-01 00:00 UTC.
    int64_t UnixSeconds = 0;
    // The host's local time minus UTC at that moment, in seconds.
    int32_t UtcOffsetSeconds = 0;

    // The host's clock now, with its time zone (the TZ variable's, as the
    // C library reads it).
    static MatchStartTime ReadHostClock();
    // Tests put another clock (seconds since the epoch) in place of the
    // system's; an empty one restores it.
    static void SetHostClockSource(std::function<int64_t()> source);
    // The start as the set-up holds it.
    static MatchStartTime Of(const SessionGlobalSettings& settings) noexcept;
    // Stamps the host's clock now into the set-up.
    static void Stamp(SessionGlobalSettings& settings);
};

} // namespace Veltor
