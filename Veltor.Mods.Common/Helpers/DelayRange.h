#pragma once

// The check that the rules give a random pause a usable range: a maximum
// below the minimum would make the world's generator raise in the middle of
// a tick, so it is refused when the rules are loaded.

#include <cstdint>
#include <string_view>

namespace Veltor::Common {

// ContentError naming both fields and values when maximum < minimum.
void CheckDelayRange(std::string_view minimumName, int32_t minimum, std::string_view maximumName, int32_t maximum);

} // namespace Veltor::Common
