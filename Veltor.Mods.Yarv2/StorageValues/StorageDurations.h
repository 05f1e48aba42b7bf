#pragma once

// The storage library's fixed time spans, all in one unit: ticks of 100 ns,
// the unit its timestamps count in. Each is made from a count of days,
// seconds or minutes given as a double, and the conversion happens once,
// at compile time.

#include <chrono>
#include <cstdint>
#include <ratio>

namespace Veltor::Yarv2 {

// The library's span unit, and the three factories its spans are made with.
using StorageTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;

constexpr StorageTicks StorageDays(double days) {
    return std::chrono::duration_cast<StorageTicks>(std::chrono::duration<double, std::ratio<86'400>>(days));
}
constexpr StorageTicks StorageSeconds(double seconds) {
    return std::chrono::duration_cast<StorageTicks>(std::chrono::duration<double>(seconds));
}
constexpr StorageTicks StorageMinutes(double minutes) {
    return std::chrono::duration_cast<StorageTicks>(std::chrono::duration<double, std::ratio<60>>(minutes));
}

struct StorageDurations {
    using Ticks = StorageTicks;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;

    // How far a package manifest's derived time lies after its timestamp.
    static constexpr Ticks First = StorageDays(7.0);
    static constexpr Ticks Second = StorageSeconds(30.0);
    static constexpr Ticks Third = StorageSeconds(10.0);
    static constexpr Ticks Fourth = StorageSeconds(10.0);
    static constexpr Ticks Fifth = StorageSeconds(5.0);
    static constexpr Ticks Sixth = StorageMinutes(30.0);
    static constexpr Ticks Seventh = StorageSeconds(90.0);
};

} // namespace Veltor::Yarv2
