#pragma once

// The key name table's earlier name.

#include "Veltor.Game/Application/KeyBindings/KeycodeNameTable.h"

namespace Veltor {

using KeyNameTable = KeycodeNameTable;

} // namespace Veltor
