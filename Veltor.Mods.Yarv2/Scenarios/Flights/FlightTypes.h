#pragma once

// The entity types the flight runner works with. The two single-case types
// fly alike (their flight rules must be equal) so that their tracks can be
// compared; the second is the type of the committed reference track.

#include <string_view>

namespace Veltor::Yarv2 {

struct FlightTypes {
    static constexpr std::string_view PairLabelType = "launched-probe";
    static constexpr std::string_view SingleTypeA = "probe-flyer";
    static constexpr std::string_view SingleTypeB = "probe-flyer-reference";
    static constexpr std::string_view ShooterType = "probe-launcher";
    static constexpr std::string_view TargetType = "probe-target";

    static bool IsSingleType(std::string_view type) { return type == SingleTypeA || type == SingleTypeB; }
};

} // namespace Veltor::Yarv2
