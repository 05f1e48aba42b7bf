#pragma once

// How eagerly an entity's automatic targeting looks for a fight, in
// increasing eagerness. A stance command may store other values; those match
// no flag and act by comparison with these.

#include <cstdint>

namespace Veltor::Common {

enum class TargetingStance : int32_t {
    Passive = 0,    // never scans, never strikes back
    Retaliate = 1,  // strikes back at attackers, does not scan
    Guard = 2,      // scans when idle and strikes back, never moves to do so
    Aggressive = 3, // scans when idle and strikes back, may move towards targets
};

} // namespace Veltor::Common
