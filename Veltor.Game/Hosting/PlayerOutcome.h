#pragma once

// One player's result in a match the host runs; the rules fill the list at
// game start, the sync checks' outcome bits and the drops update it.

#include <cstdint>

namespace Veltor {

struct PlayerOutcome {
    int32_t ClientIndex = 0;
    // 0: no team.
    int32_t Team = 0;
    // 0 undecided, 1 won, 2 lost.
    int32_t Outcome = 0;
    // Milliseconds since the Unix epoch.
    int64_t OutcomeTime = 0;
    int32_t LeaveFrame = 0;
};

} // namespace Veltor
