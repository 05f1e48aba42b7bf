#pragma once

// Implemented by the configuration that says which cells an entity of its
// descriptor takes up when it stands at a cell (a footprint, a single cell),
// for the tools that place entities without building them, such as the map
// preview.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

class SpaceOccupancyInfo {
public:
    // Any sub-cell of the cell.
    static constexpr CellSlot AnySubCell{254};

    virtual ~SpaceOccupancyInfo() = default;
    // The cells (with their sub-cells) taken at the cell, in order.
    virtual std::vector<std::pair<PackedCell, CellSlot>> OccupiedCellsAt(PackedCell cell, CellSlot subCell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpaceOccupancyInfo>("SpaceOccupancyInfo");
        return info;
    }
};

} // namespace Veltor::Common
