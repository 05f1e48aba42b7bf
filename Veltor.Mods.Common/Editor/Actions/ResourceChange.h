#pragma once

// One cell painted by a resource stroke: what it held before (no type for
// none) and the type painted.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"

#include <string>

namespace Veltor::Common {

struct ResourceChange {
    PackedCell Cell;
    ResourceCellContents Previous;
    std::string NewType;
};

} // namespace Veltor::Common
