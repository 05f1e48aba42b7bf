#pragma once

// The connected groups of one 10 x 10 block of a movement class, per
// movement layer: one node when a layer's passable cells form a single
// group, else each passable cell mapped to its group's node. Nodes are
// named by a representative cell on their layer.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <map>
#include <optional>
#include <vector>

namespace Veltor::Common {

struct BlockInfo {
    // By layer byte: the only group of the layer, when there is exactly one.
    std::vector<std::optional<PackedCell>> SingleGroupOfLayer;
    // Cell bits -> node, for blocks of several groups.
    std::map<int32_t, PackedCell> GroupOfCell;

    // Every node of the block: the single groups by layer, then the groups in
    // cell order.
    std::vector<PackedCell> Nodes() const;
};

} // namespace Veltor::Common
