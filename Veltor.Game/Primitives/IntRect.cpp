/*
 * Formats the position, then the size, as four comma-separated integers.
 */
#include "Veltor.Game/Primitives/IntRect.h"

#include <fmt/format.h>

namespace Veltor {

std::string IntRect::ToString() const { return fmt::format("{},{},{},{}", X, Y, Width, Height); }

} // namespace Veltor
