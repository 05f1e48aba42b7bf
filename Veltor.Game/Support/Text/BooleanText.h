#pragma once

#include <optional>
#include <string_view>

namespace Veltor {

// "true" or "false" in any letter case, with white space (and NUL padding)
// around it allowed; nullopt for anything else ("1", "yes", "").
std::optional<bool> ParseBooleanText(std::string_view text);

// True only when the environment variable is set and its value parses as
// true.
bool EnvironmentSwitch(const char* name);

} // namespace Veltor
