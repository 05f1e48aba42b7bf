#pragma once

// One flight case of the catalogue. A pair case orders a shooter against a
// target and follows what it launches; a single case creates the probe
// itself, already aimed, and its track is held against the reference.

#include <cstdint>
#include <string>

namespace Veltor::Yarv2 {

struct ProjectileCase {
    std::string Name;
    // The probe's type in a single case; only a label in a pair case.
    std::string EntityType;
    // What the probe must report on arrival, and the name of the trace
    // event recorded for it.
    std::string ExpectedName;
    // Cells between the start and the goal.
    int32_t Distance = 0;
    // Pair cases: switch the shooter's mode before the order.
    bool SwitchMode = false;
    bool PairCase = false;

    friend bool operator==(const ProjectileCase&, const ProjectileCase&) = default;
};

} // namespace Veltor::Yarv2
