#pragma once

// Launch arguments a developer passes through the environment: a value of
// the form Key=Value whose key is letters, digits, '.' and '_' becomes one
// launch argument as it stands; anything else gives none.

#include <optional>
#include <string>
#include <string_view>

namespace Veltor::iOS {

std::optional<std::string> LaunchArgumentFromEnvironment(std::string_view value);

} // namespace Veltor::iOS
