#pragma once

// The names of the automatic-targeting stances 0..3, as the map editor and
// the scripts show them.

#include <array>
#include <string_view>

namespace Veltor::Common {

inline constexpr std::array<std::string_view, 4> StanceNames = {"Passive", "Retaliate", "Guard", "Aggressive"};

} // namespace Veltor::Common
