#pragma once

// The connected groups of one 10 x 10 block of a movement class: one node
// when its passable cells form a single group, else each passable cell
// mapped to its group's node. Nodes are named by a representative cell.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <map>
#include <optional>
#include <vector>

namespace Veltor::Common {

struct BlockInfo {
    // The only group of the ground layer, when there is exactly one.
    std::optional<PackedCell> SingleGroup;
    // Cell bits -> node, for blocks of several groups.
    std::map<int32_t, PackedCell> GroupOfCell;

    // Every node of the block: the single group, then the groups in cell order.
    std::vector<PackedCell> Nodes() const;
};

} // namespace Veltor::Common
