#pragma once

#include <string_view>

namespace Veltor {

// Separates the parts of a value in its text form: the components of a world
// position, the names of a flag set. No blank, so that the text reads back as
// a comma-separated list of content values.
inline constexpr std::string_view ValueTextSeparator = ",";

} // namespace Veltor
