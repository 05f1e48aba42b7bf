#pragma once

// Where an air-delivered unit of one type appears over a cell: the cell's
// centre less the type's horizontal lead, raised to the type's flying
// height.

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Tesk {

struct SpawnPositionFunction {
    // The world the delivering component was made in; its map gives the
    // cell centres.
    const SimulationWorld* World = nullptr;
    Int3Offset Offset;
    int32_t Height = 0;

    // NullReferenceError for a world without a map.
    Int3Position PositionOf(PackedCell cell) const;
};

} // namespace Veltor::Tesk
