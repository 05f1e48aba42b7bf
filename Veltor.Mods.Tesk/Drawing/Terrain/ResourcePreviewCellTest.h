#pragma once

// The cell test of a resource's map-preview colours, for a map shown without
// a world: a cell of the map counts when it is one of the host cells,
// whatever it holds, or when it holds the resource and is flat (ramp 0).
// Cells outside the map never count.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace Veltor {
class GridMap;
}

namespace Veltor::Tesk {

struct ResourcePreviewCellTest {
    using CellSet = std::unordered_set<PackedCell>;

    const GridMap* Map = nullptr;
    std::shared_ptr<const CellSet> HostCells;
    uint8_t ResourceIndex = 0;

    // NullReferenceError without a map.
    bool operator()(PackedCell cell) const;
};

} // namespace Veltor::Tesk
