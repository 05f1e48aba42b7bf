#pragma once

// The utility sub-commands of the shared rules, in the order the utility
// program's help lists them.

#include "Veltor.Mods.Common/Tooling/UtilityCommandEntry.h"

#include <span>

namespace Veltor::Common {

std::span<const UtilityCommandEntry> UtilityCommands();

} // namespace Veltor::Common
