#include "Veltor.Mods.Common/Movement/PathFinding/CoarseRoutes.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"

#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace Veltor::Common {

const CoarseRoutes::Tree* CoarseRoutes::TreeFor(HierarchicalPathGraph& graph, int32_t tick, PackedCell root) {
    for (const Tree& tree : trees_)
        if (tree.Graph == &graph && tree.Root == root.Bits() && tree.Revision == graph.Revision()) return &tree;
    if (tick != tick_) {
        tick_ = tick;
        builtThisTick_ = 0;
        asks_.clear();
    }
    if (++asks_[{&graph, root.Bits()}] < SharedBy || builtThisTick_ >= BuiltPerTick) return nullptr;
    ++builtThisTick_;
    ++treesBuilt_;

    const HierarchicalPathGraph::NodeTable& nodes = *graph.SnapshotGraph().first;
    Tree tree;
    tree.Graph = &graph;
    tree.Root = root.Bits();
    tree.Revision = graph.Revision();
    tree.Next.reserve(nodes.size());
    std::unordered_map<int32_t, int64_t> cost;
    cost.reserve(nodes.size());
    // (cost, node): equal costs are taken in node order, the same on every peer.
    using Entry = std::pair<int64_t, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[root.Bits()] = 0;
    tree.Next[root.Bits()] = root.Bits();
    open.emplace(0, root.Bits());
    while (!open.empty()) {
        const auto [c, node] = open.top();
        open.pop();
        if (c != cost[node]) continue;
        const auto steps = nodes.find(node);
        if (steps == nodes.end()) continue;
        for (const PathStep& step : steps->second) {
            const int32_t n = step.Destination.Bits();
            const int64_t through = c + step.Cost;
            const auto known = cost.find(n);
            if (known != cost.end() && known->second <= through) continue;
            cost[n] = through;
            tree.Next[n] = node;
            open.emplace(through, n);
        }
    }
    trees_.push_back(std::move(tree));
    if (trees_.size() > KeptRoutes) trees_.pop_front();
    return &trees_.back();
}

std::optional<PackedCell> CoarseRoutes::NextWaypoint(HierarchicalPathGraph& graph, int32_t tick, PackedCell from,
                                                     PackedCell target) {
    if (graph.IsUnused()) return std::nullopt;
    graph.RefreshDirtyBlocks();
    const std::optional<PackedCell> targetNode = graph.NodeOf(target, true);
    // Unchecked: the mover itself stands in from. A cell the graph left
    // out goes by a neighbour's node, as the searches' start cells do.
    std::optional<PackedCell> fromNode = graph.NodeOf(from, false);
    for (std::size_t i = 0; !fromNode && i < CellOffset::Directions.size(); ++i) {
        const PackedCell m = from + CellOffset::Directions[i];
        if (graph.Bounds().Contains(m) && graph.CanMoveBetween(from, m)) fromNode = graph.NodeOf(m, true);
    }
    if (!targetNode || !fromNode) return std::nullopt;
    if (*fromNode == *targetNode) return target;
    const Tree* tree = TreeFor(graph, tick, *targetNode);
    if (tree == nullptr) return std::nullopt;
    // A few nodes ahead, so that the movers of one block do not all make
    // for the same cell of the next.
    int32_t node = fromNode->Bits();
    for (int32_t i = 0; i < LookAhead && node != targetNode->Bits(); ++i) {
        const auto next = tree->Next.find(node);
        if (next == tree->Next.end()) return std::nullopt;
        if (PackedCell(next->second).Layer() != from.Layer()) break;
        node = next->second;
    }
    if (node == fromNode->Bits()) return std::nullopt;
    return node == targetNode->Bits() ? target : PackedCell(node);
}

} // namespace Veltor::Common
