#include "Veltor.Mods.Common/Movement/PathFinding/CoarseRoutes.h"

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace Veltor::Common {

namespace {

// The cells of the straight line from a to b (b included), truncated
// towards a, are all passable.
bool LineIsPassable(const HierarchicalPathGraph& graph, PackedCell a, PackedCell b) {
    const int32_t dx = b.X() - a.X(), dy = b.Y() - a.Y();
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    for (int32_t k = 1; k <= steps; ++k)
        if (!graph.IsCellPassable(PackedCell(a.X() + dx * k / steps, a.Y() + dy * k / steps, a.Layer()))) return false;
    return true;
}

} // namespace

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
    // for the same cell of the next; but only as far as the straight line
    // from the mover crosses the blocks of every node passed, so that it
    // does not cut a corner of the route into terrain.
    int32_t node = fromNode->Bits();
    std::vector<PackedCell> passed;
    for (int32_t i = 0; i < LookAhead && node != targetNode->Bits(); ++i) {
        const auto next = tree->Next.find(node);
        if (next == tree->Next.end()) return std::nullopt;
        const PackedCell n(next->second);
        if (n.Layer() != from.Layer()) break;
        passed.push_back(n);
        const PackedCell aim = next->second == targetNode->Bits() ? target : n;
        bool visible = true;
        for (std::size_t k = 0; k + 1 < passed.size() && visible; ++k)
            visible = graph.BlockRegion(passed[k]).CrossedBySegment(from, aim);
        // Beyond the next node the line itself must keep to passable cells:
        // terrain inside a block stands in the way as well.
        if (!visible || (i > 0 && !LineIsPassable(graph, from, aim))) break;
        node = next->second;
    }
    if (node == fromNode->Bits()) return std::nullopt;
    return node == targetNode->Bits() ? target : PackedCell(node);
}

} // namespace Veltor::Common
