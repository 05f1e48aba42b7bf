#pragma once

// The path queries run over a block graph: a target in another domain (or
// without a node) is refused at once; a near target is tried with a local
// search over a small rectangle; otherwise the abstract node graph is
// searched from the destination on demand and its distances steer the
// cell-level A* (one search seeded with every source, or a bidirectional
// search from one source). Paths run destination first.

#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathEdge.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"

#include <map>
#include <optional>
#include <vector>

namespace Veltor::Common {

class HierarchicalPathGraph;
class PathQueryObserver;
class SearchGridPool;

// The abstract graph of one query: the block graph's connections with the
// query's start and target cells linked in both ways to their nodes and the
// nodes' neighbours.
class AbstractGraphOverlay {
public:
    AbstractGraphOverlay(const HierarchicalPathGraph& graph, const std::vector<PathEdge>& startEdges,
                         const std::optional<PathEdge>& targetEdge);
    // The cell's steps written into steps (a ConnectionsFunction).
    void Connections(PackedCell cell, std::vector<PathStep>& steps) const { steps = NodeList(cell); }

private:
    void Insert(PackedCell v, PackedCell a);
    // The overlay's list of the node, else the graph's.
    const std::vector<PathStep>& NodeList(PackedCell node) const;

    const HierarchicalPathGraph& graph_;
    std::map<int32_t, std::vector<PathStep>> overlay_;
};

class HierarchicalPathQueries {
public:
    // The pool gives the whole-map searches their records; the observer, when
    // given, is told of each query and observes its searches.
    HierarchicalPathQueries(HierarchicalPathGraph& graph, SearchGridPool& pool, PathQueryObserver* observer = nullptr)
        : graph_(graph), pool_(pool), observer_(observer) {}

    // flags: see PathSearchFlags. InvalidOperationError when the cell-level
    // search meets a cell without a node or the abstract search cannot reach
    // a node.
    CellPath FindPathFromCells(const MoverIdentity* entity, const std::vector<PackedCell>& sources, PackedCell target,
                               int32_t checkLevel, int32_t heuristicWeight, const CustomCostFunction& customCost,
                               const SimEntity* ignoredEntity, int32_t flags);
    CellPath FindPathBetween(const MoverIdentity* entity, PackedCell source, PackedCell target, int32_t checkLevel,
                             int32_t heuristicWeight, const CustomCostFunction& customCost,
                             const SimEntity* ignoredEntity, int32_t flags);

    std::optional<PathEdge> EdgeToNode(PackedCell cell, PackedCell node) const;
    // Cell-level searches started by the last query (for diagnostics and tests).
    int32_t CellSearchesStarted() const noexcept { return cellSearches_; }
    int32_t AbstractSearchesStarted() const noexcept { return abstractSearches_; }
    // Cells and nodes expanded by every search of the queries so far.
    int64_t Work() const noexcept { return work_; }

private:
    PathSearch CreateSearch(const MoverIdentity* entity, const std::vector<PackedCell>& starts, PackedCell target,
                            const CustomCostFunction& customCost, const SimEntity* ignoredEntity, int32_t checkLevel,
                            bool laneBias, std::optional<CellRegion> area, int32_t heuristicWeight, Heuristic heuristic,
                            bool searchesBackward);

    void BeginQuery(const MoverIdentity* entity, const std::vector<PackedCell>& sources, PackedCell target) const;
    PathSearch SearchAbstract(const ConnectionsFunction& connections, const MoverIdentity* entity, PackedCell start,
                              PackedCell target, std::size_t capacity) const;

    HierarchicalPathGraph& graph_;
    SearchGridPool& pool_;
    PathQueryObserver* observer_;
    int32_t cellSearches_ = 0, abstractSearches_ = 0;
    int64_t work_ = 0;
};

} // namespace Veltor::Common
