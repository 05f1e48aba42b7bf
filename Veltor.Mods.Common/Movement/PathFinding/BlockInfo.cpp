/*
 * Gathers a block's nodes for rebuilding the graph and its domains.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/BlockInfo.h"

#include <set>

namespace Veltor::Common {

std::vector<PackedCell> BlockInfo::Nodes() const {
    std::vector<PackedCell> nodes;
    for (const std::optional<PackedCell>& single : SingleGroupOfLayer)
        if (single) nodes.push_back(*single);
    // Many cells map to one node, so each node is added at its first cell only.
    std::set<int32_t> seen;
    for (const auto& [cell, node] : GroupOfCell)
        if (seen.insert(node.Bits()).second) nodes.push_back(node);
    return nodes;
}

} // namespace Veltor::Common
