#pragma once

// The modes of a flight flown by ModeAction's own model; any value above
// Terminal acts as Arrived.

#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2 {

enum class FlightMode : int32_t {
    PitchUp = 0,
    Climb = 1,
    VerticalClimb = 2,
    Arc = 3,
    Cruise = 4,
    Terminal = 5,
    Arrived = 6,
};

// The mode's member name; "Arrived" for any value above Terminal.
std::string_view FlightModeName(FlightMode mode) noexcept;

} // namespace Veltor::Yarv2
