#pragma once

// The names the decoration markers draw with unless the rules say
// otherwise: one small image of pips and number frames, its sequences, the
// palette of interface chrome, and the font of small labels.

#include <string_view>

namespace Veltor::Common {

struct MarkerDefaults {
    static constexpr std::string_view Palette = "chrome";
    static constexpr std::string_view PipImage = "pips";
    static constexpr std::string_view EmptyPipSequence = "pip-empty";
    static constexpr std::string_view FullPipSequence = "pip-full";
    static constexpr std::string_view NumberSequence = "groups";
    static constexpr std::string_view Font = "TinyBold";
    // Where the number badges sit on the host's rectangle.
    static constexpr std::string_view BadgePosition = "BottomLeft";
};

} // namespace Veltor::Common
