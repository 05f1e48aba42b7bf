#pragma once

// Whether a set of type names may be shown: with the responsive layout in
// force, names that start with TouchHiddenPrefix (ordinal, ignoring letter
// case) mark what the small screens leave out.

#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

inline constexpr std::string_view TouchHiddenPrefix = "Desktop";

// False when the flag is set and any text starts with the prefix; true
// otherwise.
bool NoneStartsWithPrefix(bool flag, const std::set<std::string>& texts);

} // namespace Veltor::Common
