/*
 * Formats a location; without a name or line it gives ":0".
 */
#include "Veltor.Game/DataTree/TextLocation.h"

#include <fmt/format.h>

namespace Veltor {

std::string TextLocation::ToString() const { return fmt::format("{}:{}", Name.View(), Line); }

} // namespace Veltor
