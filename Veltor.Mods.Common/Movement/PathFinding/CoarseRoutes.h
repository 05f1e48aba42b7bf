#pragma once

// Routes over a block graph's nodes towards a target, for movers whose
// first search still waits in the request queue: they walk towards the next
// node of the route meanwhile instead of standing. One route tree is built
// from the target's node over the whole node graph (cheapest first, ties by
// node) and shared by every mover heading for that node, until the graph's
// blocks are rebuilt. A few trees are kept, the oldest dropped first. A
// tree is built only for a node that several movers ask for in one tick (a
// mass order; a lone mover's search is served soon enough), and a tick
// builds at most a few, so that many different targets cannot turn the
// queue's budget into unbounded work; a mover that finds none holds still.

#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

namespace Veltor::Common {

class HierarchicalPathGraph;

class CoarseRoutes {
public:
    static constexpr std::size_t KeptRoutes = 4;
    static constexpr int32_t BuiltPerTick = 2;
    static constexpr int32_t LookAhead = 3;
    static constexpr int32_t SharedBy = 8;

    // The representative cell of the node up to LookAhead nodes after
    // from's node on the route to target's node (beyond the next node, the
    // furthest one whose straight line from from crosses the blocks of the
    // nodes before it and only passable cells, on from's layer), target
    // itself for target's node. None when a cell has no node, they lie in different domains, the
    // next node is on another layer, or the tick may build no more trees.
    std::optional<PackedCell> NextWaypoint(HierarchicalPathGraph& graph, int32_t tick, PackedCell from,
                                           PackedCell target);
    // Trees built so far (for tests and diagnostics).
    int64_t TreesBuilt() const noexcept { return treesBuilt_; }

private:
    struct Tree {
        const HierarchicalPathGraph* Graph = nullptr;
        int32_t Root = 0;
        uint32_t Revision = 0;
        // node -> the node one step nearer the root
        std::unordered_map<int32_t, int32_t> Next;
    };
    const Tree* TreeFor(HierarchicalPathGraph& graph, int32_t tick, PackedCell root);

    std::deque<Tree> trees_;
    // (graph, node) -> this tick's asks for a tree not yet built
    std::map<std::pair<const HierarchicalPathGraph*, int32_t>, int32_t> asks_;
    int32_t tick_ = INT32_MIN;
    int32_t builtThisTick_ = 0;
    int64_t treesBuilt_ = 0;
};

} // namespace Veltor::Common
