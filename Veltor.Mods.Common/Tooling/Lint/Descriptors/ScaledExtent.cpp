/*
 * Formats an extent for reports, with its kind as the bare number: a default one reads "kind 2,
 * 0x0".
 */
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ScaledExtent.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::string ScaledExtent::ToString() const { return fmt::format("kind {}, {}x{}", Kind, X, Y); }

} // namespace Veltor::Common
