/*
 * Turns a flight mode into its name, returned as a view of a string literal, so the text stays
 * valid without being copied.
 */
#include "Veltor.Mods.Yarv2/Flight/FlightMode.h"

namespace Veltor::Yarv2 {

std::string_view FlightModeName(FlightMode mode) noexcept {
    switch (mode) {
    case FlightMode::PitchUp: return "PitchUp";
    case FlightMode::Climb: return "Climb";
    case FlightMode::VerticalClimb: return "VerticalClimb";
    case FlightMode::Arc: return "Arc";
    case FlightMode::Cruise: return "Cruise";
    case FlightMode::Terminal: return "Terminal";
    default: return "Arrived";
    }
}

} // namespace Veltor::Yarv2
