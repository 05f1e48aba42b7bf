#pragma once

// The second game's utility sub-commands, in the order the utility
// program's help lists them.

#include "Veltor.Mods.Common/Tooling/UtilityCommandEntry.h"

#include <span>

namespace Veltor::Yarv2 {

std::span<const Common::UtilityCommandEntry> UtilityCommands();

} // namespace Veltor::Yarv2
