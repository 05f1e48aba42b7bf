#pragma once

// The built-in names and values the second game's rules fall back on when
// the rules leave them out: the contamination layer that warheads feed and
// damage reads, the warhead's falloff per ring, and the resources idle
// gatherers look for.

#include <array>
#include <cstdint>
#include <string_view>

namespace Veltor::Yarv2::BuiltInRuleNames {

inline constexpr std::string_view ContaminationLayer = "contamination";
// Percent of the warhead's Level added in each of its five default rings,
// nearest first.
inline constexpr std::array<int32_t, 5> ContaminationFalloff{100, 80, 60, 40, 20};
inline constexpr std::array<std::string_view, 2> GatheredResources{"ore", "gems"};

} // namespace Veltor::Yarv2::BuiltInRuleNames
