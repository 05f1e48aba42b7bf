#pragma once

// The log channel of the web operations.

#include <string_view>

namespace Veltor {

inline constexpr std::string_view WebLogChannel = "web";

} // namespace Veltor
