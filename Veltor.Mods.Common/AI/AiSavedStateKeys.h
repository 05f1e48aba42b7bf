#pragma once

// Keys of the AI modules' saved state that more than one module writes: a
// module reads back only what it saved, but the same value goes under the
// same key everywhere.

#include <string_view>

namespace Veltor::Common {

// The last base cell a module was told of, in the text form of a cell.
inline constexpr std::string_view SavedBaseCellKey = "BaseCell";

} // namespace Veltor::Common
