#pragma once

#include <optional>
#include <string_view>

namespace Veltor {

// "true" or "false" in any letter case, with white space (and NUL padding)
// around it allowed; nullopt for anything else ("1", "yes", "").
std::optional<bool> ParseBooleanText(std::string_view text);

// A switch word of the launch words and the settings: on, true or 1 for
// true, off, false or 0 for false, in any letter case; nullopt for
// anything else (white space included).
std::optional<bool> ParseSwitchWord(std::string_view text);

// True only when the environment variable is set and its value parses as
// true.
bool EnvironmentSwitch(const char* name);

} // namespace Veltor
