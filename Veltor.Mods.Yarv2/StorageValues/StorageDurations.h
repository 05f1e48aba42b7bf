#pragma once

// The storage library's fixed time spans, in ticks of 100 ns.

#include <cstdint>

namespace Veltor::Yarv2 {

struct StorageDurations {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
    // How far a package manifest's derived time lies after its timestamp:
    // seven days, forward. The count is a day count so that it reads as the
    // span it is.
    static constexpr int64_t First = static_cast<int64_t>(7.0 * TicksPerDay);
};

} // namespace Veltor::Yarv2
