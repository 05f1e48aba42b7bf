#pragma once

// The saved form of the cell marker layer: each marker type with its cells,
// and the mirror and alpha settings.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

struct CellOverlaySaveState {
    OrderedMap<int32_t, std::vector<PackedCell>> Tiles;
    int32_t MirrorMode = 0;
    int32_t SideCount = 2; // the layer's default
    int32_t AxisAngle = 0;
    int32_t Alpha = 85;
};

} // namespace Veltor::Common
