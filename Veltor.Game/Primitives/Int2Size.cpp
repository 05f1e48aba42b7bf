/*
 * Writes the width, a comma and the height, without spaces.
 */
#include "Veltor.Game/Primitives/Int2Size.h"

#include <fmt/format.h>

namespace Veltor {

std::string Int2Size::ToString() const { return fmt::format("{},{}", Width, Height); }

} // namespace Veltor
