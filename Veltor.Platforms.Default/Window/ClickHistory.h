#pragma once

// The last three presses of one mouse button or key, oldest first, for
// counting double and triple clicks. Times are wall-clock 100 ns ticks.

#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <cstdint>

namespace Veltor::Platforms {

class ClickHistory {
public:
    // Presses this far apart in time (250 ms), or this many units apart in
    // place, start a new count.
    static constexpr int64_t MaxIntervalTicks = 250 * 10'000;
    static constexpr int32_t MaxDistance = 4;
    static constexpr int64_t TicksPerSecond = 10'000'000;

    explicit ClickHistory(int64_t time) { Reset(time); }

    // Appends (now, position), dropping the oldest; the count 1, 2 or 3.
    int32_t Register(int64_t now, Int2Pair position);
    // The count of the presses already recorded.
    int32_t Count() const;
    void Reset(int64_t time);

private:
    struct Entry {
        int64_t Time = 0;
        Int2Pair Position;
    };
    static bool Apart(const Entry& older, const Entry& newer);

    std::array<Entry, 3> entries_;
};

} // namespace Veltor::Platforms
