/*
 * Answers path queries on two levels: an abstract search over the block graph supplies the
 * heuristic that steers a search over cells. Unless a short local search already succeeds, a query
 * refreshes dirty blocks and domains, gives up if the ends lie in different domains, and lays an
 * overlay over the graph so that start and target cells act as nodes. The abstract search runs
 * from the end that the cell search heads for, and the heuristic reads its records and extends it
 * on demand. Overlay, heuristic and abstract search refer to the graph's current nodes, so its
 * blocks must not be refreshed while a search runs.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathQueries.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/HierarchicalPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathQueryObserver.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchFlags.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

namespace Veltor::Common {

// Edges run from a cell to its node, the order Insert expects. Each insertion builds on the lists
// left by earlier ones, so several cells can hang on the same node.
AbstractGraphOverlay::AbstractGraphOverlay(const HierarchicalPathGraph& graph, const std::vector<PathEdge>& startEdges,
                                           const std::optional<PathEdge>& targetEdge)
    : graph_(graph) {
    for (const PathEdge& e : startEdges) Insert(e.Source, e.Destination);
    if (targetEdge) Insert(targetEdge->Source, targetEdge->Destination);
}

// An overlay entry replaces the graph's list for that node rather than adding to it, so an entry
// has to hold the graph's connections as well as the new ones.
const std::vector<PathStep>& AbstractGraphOverlay::NodeList(PackedCell node) const {
    auto it = overlay_.find(node.Bits());
    return it != overlay_.end() ? it->second : graph_.NodeConnections(node);
}

// Joins cell v to the graph at node a by giving it a's connections and a itself. If a is connected
// to B and C, v gets steps to B, C and a, and each of these gets a step back to v. All new costs
// are estimates between the two cells.
void AbstractGraphOverlay::Insert(PackedCell v, PackedCell a) {
    const auto& estimate = graph_.Estimator();
    // Read from the graph and not from the overlay: cells inserted earlier at the same node are
    // not linked to v directly, but are reached through a.
    const std::vector<PathStep>& list = graph_.NodeConnections(a);
    std::vector<PathStep> own;
    for (const PathStep& s : list) own.emplace_back(s.Destination, estimate(v, s.Destination));
    own.emplace_back(a, estimate(v, a));
    overlay_.insert_or_assign(v.Bits(), std::move(own));
    // Copied before it is extended, as the list may be the graph's own, which has to stay
    // unchanged for later queries.
    std::vector<PathStep> ofA = NodeList(a);
    ofA.emplace_back(v, estimate(a, v));
    overlay_.insert_or_assign(a.Bits(), std::move(ofA));
    for (const PathStep& s : list) {
        std::vector<PathStep> ofN = NodeList(s.Destination);
        ofN.emplace_back(v, estimate(s.Destination, v));
        overlay_.insert_or_assign(s.Destination.Bits(), std::move(ofN));
    }
}

namespace {

// The cell-level heuristic: the abstract distance of the furthest node
// towards the destination that the straight line from the cell's node can
// see, plus the estimate to it.
struct HeuristicState {
    // Borrowed, so the graph must outlive every heuristic made from it.
    HierarchicalPathGraph* graph;
    // Rooted at the end the cell search heads for: a record's Cost is the abstract cost between
    // that end and the node, and Previous leads one step nearer to it.
    std::shared_ptr<PathSearch> abstract;
    // Sorted cell bits, asked for at every cell the search meets: a few
    // cells, searched in place rather than through a tree's nodes.
    std::optional<std::vector<int32_t>> startCells;
    std::optional<std::vector<int32_t>> excludedCells;
    // By node: the furthest visible node and its abstract cost. A node is
    // asked for once it is closed in the abstract search, and a closed node
    // keeps its cost and predecessor chain, so the answer never changes.
    // Only looked up, never walked, so its order decides nothing.
    struct Furthest {
        PackedCell Node;
        int32_t Cost;
    };
    std::unordered_map<int32_t, Furthest> furthestCache;
    // The entry of furthestCache asked for last: the cells a search reaches
    // one after the other are mostly neighbours in one block, so most asks
    // are answered here without the look-up.
    int32_t lastNode = 0;
    Furthest last{};
    // Tells an empty memo from one whose node has the bits 0.
    bool hasLast = false;

    static bool Holds(const std::optional<std::vector<int32_t>>& cells, PackedCell cell) {
        return cells && std::binary_search(cells->begin(), cells->end(), cell.Bits());
    }
    PackedCell Previous(PackedCell node) const { return abstract->Graph().GetCellRecord(node).Previous; }

    // The blocks of the walk below, kept for the next walk.
    std::vector<CellRegion> visited;

    // Walks the predecessor chain from b towards the root for as long as the straight line from
    // start to the next node crosses the block of every node passed on the way. The root is its
    // own predecessor, which ends the walk.
    PackedCell FurthestVisibleAncestor(PackedCell start, PackedCell b) {
        // Each node's block is tested against every later segment: worked
        // out once, when the walk reaches the node.
        visited.clear();
        for (;;) {
            const PackedCell p = Previous(b);
            if (p == b) return b;
            visited.push_back(graph->BlockRegion(b));
            // With 10 x 10 blocks from (0, 0), start (5,5), b (15,5) and p (25,5), the line
            // crosses b's block and the walk goes on. With p at (8,15) the line stays at x 5 to 8,
            // misses b's block, and b is the answer.
            for (const CellRegion& region : visited)
                if (!region.CrossedBySegment(start, p)) return b;
            b = p;
        }
    }

    void Remember(int32_t node, const Furthest& furthest) {
        lastNode = node;
        last = furthest;
        hasLast = true;
    }

    // Finds the cell's node, then answers from the last entry, the cache or, failing both, the
    // abstract search. Cells of one node share an entry and differ just in the estimate: with cost
    // 600 at the far node, estimates of 200 and 240 give 800 and 840.
    int32_t operator()(PackedCell cell, bool reachedByExpansion) {
        if (Holds(excludedCells, cell)) return INT32_MAX;
        std::optional<PackedCell> node = graph->NodeOf(cell, !reachedByExpansion);
        // A start cell may have no node of its own, for instance when it is impassable. It then
        // borrows the node of the first neighbour it can step to.
        if (!node && Holds(startCells, cell)) {
            for (CellOffset d : CellOffset::Directions) {
                const PackedCell m = cell + d;
                // Excluded neighbours belong to another domain; taking the node of one would send
                // the abstract search after a goal it cannot reach, and the throw below would end
                // the query.
                if (!graph->CanMoveBetween(cell, m) || Holds(excludedCells, m)) continue;
                if ((node = graph->NodeOf(m, true))) break;
            }
        }
        if (!node)
            throw InvalidOperationError(fmt::format("Cell {},{} has no node in the block graph.", cell.X(), cell.Y()));
        if (hasLast && lastNode == node->Bits()) return last.Cost + graph->Estimate(cell, last.Node);
        if (auto it = furthestCache.find(node->Bits()); it != furthestCache.end()) {
            Remember(node->Bits(), it->second);
            return it->second.Cost + graph->Estimate(cell, it->second.Node);
        }
        // Costs and predecessors are final just for closed nodes, so the abstract search is first
        // driven on until it closes this one. What it has closed before stays usable.
        if (abstract->Graph().GetCellRecord(*node).Status != SearchCellRecord::Closed) {
            const PackedCell goal = *node;
            abstract->SetGoal([goal](PackedCell c) { return c == goal; });
            if (!abstract->ExpandUntilGoal())
                throw InvalidOperationError(
                    fmt::format("Node {},{} cannot be reached in the abstract graph.", goal.X(), goal.Y()));
        }
        PackedCell w = Previous(*node);
        // A predecessor on another layer is passed over for the one behind it. This is done once,
        // so w may still differ in layer.
        if (w.Layer() != node->Layer()) w = Previous(w);
        const PackedCell far = FurthestVisibleAncestor(*node, w);
        const int32_t cost = abstract->Graph().GetCellRecord(far).Cost;
        furthestCache.emplace(node->Bits(), Furthest{far, cost});
        Remember(node->Bits(), Furthest{far, cost});
        return cost + graph->Estimate(cell, far);
    }
};

// Null lists mean that there are no start or excluded cells to treat specially. The lists are
// copied into the state, so the caller's vectors need not outlive the call.
Heuristic MakeHierarchicalHeuristic(HierarchicalPathGraph& graph, std::shared_ptr<PathSearch> abstract,
                                    const std::vector<PackedCell>* startCells,
                                    const std::vector<PackedCell>* excludedCells) {
    auto state = std::make_shared<HeuristicState>();
    state->graph = &graph;
    state->abstract = std::move(abstract);
    auto toSet = [](const std::vector<PackedCell>& cells) {
        std::vector<int32_t> set;
        set.reserve(cells.size());
        for (PackedCell c : cells) set.push_back(c.Bits());
        std::sort(set.begin(), set.end());
        set.erase(std::unique(set.begin(), set.end()), set.end());
        return set;
    };
    if (startCells) state->startCells = toSet(*startCells);
    if (excludedCells) state->excludedCells = toSet(*excludedCells);
    // Copies of the returned function share one state, and with it the caches and the progress of
    // the abstract search.
    return [state](PackedCell cell, bool reached) { return (*state)(cell, reached); };
}

} // namespace

// A cell that is its own node needs no edge: inserting it would replace the node's list and link
// the node to itself.
std::optional<PathEdge> HierarchicalPathQueries::EdgeToNode(PackedCell cell, PackedCell node) const {
    if (cell == node) return std::nullopt;
    return PathEdge(cell, node, graph_.Estimator()(cell, node));
}

PathSearch HierarchicalPathQueries::CreateSearch(const MoverIdentity* entity, const std::vector<PackedCell>& starts,
                                                 PackedCell target, const CustomCostFunction& customCost,
                                                 const SimEntity* ignoredEntity, int32_t checkLevel, bool laneBias,
                                                 std::optional<CellRegion> area, int32_t heuristicWeight,
                                                 Heuristic heuristic, bool searchesBackward) {
    ++cellSearches_;
    return PathSearch::ToTarget(pool_, graph_.Rules(), entity, starts, target, checkLevel, heuristicWeight, customCost,
                                ignoredEntity, PathSearchFlags{laneBias, searchesBackward}.Pack(), std::move(heuristic),
                                area, observer_ != nullptr ? observer_->ObserverFor(entity) : SearchObserver());
}

void HierarchicalPathQueries::BeginQuery(const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                                         PackedCell target) const {
    if (observer_ != nullptr) observer_->BeginQuery(entity, sources, target);
}

// Being const, this does not count the search; callers raise abstractSearches_ themselves, whereas
// CreateSearch does its own counting.
PathSearch HierarchicalPathQueries::SearchAbstract(const ConnectionsFunction& connections, const MoverIdentity* entity,
                                                   PackedCell start, PackedCell target, std::size_t capacity) const {
    return PathSearch::SearchAbstractGraph(connections, graph_.Rules(), start, target, capacity,
                                           observer_ != nullptr ? observer_->AbstractObserverFor(entity)
                                                                : SearchObserver());
}

// Searches from several sources at once and drops those that lie off the map or cannot reach the
// target's domain. It adds to the search counts without resetting them, so a call from
// FindPathBetween keeps the count of the local attempt.
CellPath HierarchicalPathQueries::FindPathFromCells(const MoverIdentity* entity, const std::vector<PackedCell>& sources,
                                                    PackedCell target, int32_t checkLevel, int32_t heuristicWeight,
                                                    const CustomCostFunction& customCost,
                                                    const SimEntity* ignoredEntity, int32_t flags) {
    if (graph_.IsUnused()) return PathSearch::EmptyPath();
    BeginQuery(entity, sources, target);
    const GridMap& map = graph_.Rules().Map();
    if (!map.Contains(target)) return PathSearch::EmptyPath();
    // The order matters: nodes are looked up in refreshed blocks, and domains are numbered from
    // the refreshed nodes before DomainOf is asked.
    graph_.RefreshDirtyBlocks();
    const auto tn = graph_.NodeOf(target, true);
    if (!tn) return PathSearch::EmptyPath();
    graph_.UpdateDomains();
    const int32_t domain = graph_.DomainOf(*tn);
    std::vector<PackedCell> startCells, excluded;
    std::vector<PathEdge> startEdges;
    bool anyExcluded = false;
    for (PackedCell s : sources) {
        if (!map.Contains(s)) continue;
        if (const auto sn = graph_.NodeOf(s, true)) {
            if (graph_.DomainOf(*sn) != domain) continue;
            startCells.push_back(s);
            if (auto e = EdgeToNode(s, *sn)) startEdges.push_back(*e);
            continue;
        }
        // A source without a node can still be left through a neighbour. Neighbours in the
        // target's domain make it a start cell; those in other domains are collected so that the
        // heuristic rates them INT32_MAX.
        for (CellOffset d : CellOffset::Directions) {
            const PackedCell m = s + d;
            if (!map.Contains(m) || !graph_.CanMoveBetween(s, m)) continue;
            const auto mn = graph_.NodeOf(m, true);
            if (!mn) continue;
            if (graph_.DomainOf(*mn) != domain) {
                excluded.push_back(m);
                anyExcluded = true;
            } else {
                // The source is added once for each suitable neighbour and may repeat; the
                // heuristic's copy drops the duplicates. The edge starts at the neighbour, since
                // the source itself has no node to join.
                startCells.push_back(s);
                if (auto e = EdgeToNode(m, *mn)) startEdges.push_back(*e);
            }
        }
    }
    if (startCells.empty()) return PathSearch::EmptyPath();
    const PathSearchFlags unpacked = PathSearchFlags::Unpack(flags);
    auto overlay = std::make_shared<AbstractGraphOverlay>(graph_, startEdges, EdgeToNode(target, *tn));
    // The view is null for an unused graph, so this relies on the IsUnused test at the top. 798
    // nodes give a capacity of 100.
    const std::size_t capacity = (graph_.SnapshotGraph().first->size() + 2) / 8;
    ++abstractSearches_;
    // Start and goal are both the target because no single source is the goal; the heuristic sets
    // a new goal for each node it needs.
    auto abstract = std::make_shared<PathSearch>(
        SearchAbstract([overlay](PackedCell c, std::vector<PathStep>& steps) { overlay->Connections(c, steps); },
                       entity, target, target, capacity));
    PathSearch search = CreateSearch(
        entity, startCells, target, customCost, ignoredEntity, checkLevel, unpacked.LaneBias, std::nullopt,
        heuristicWeight, MakeHierarchicalHeuristic(graph_, abstract, &startCells, anyExcluded ? &excluded : nullptr),
        unpacked.SearchesBackward);
    CellPath path = search.FindPathToGoal();
    // Read after the search, since the heuristic expands the abstract search while the cell search
    // runs.
    work_ += search.Expanded() + abstract->Expanded();
    return path;
}

// Tries a small local search for near cells first, then a search from both ends guided by two
// abstract searches.
CellPath HierarchicalPathQueries::FindPathBetween(const MoverIdentity* entity, PackedCell s, PackedCell t,
                                                  int32_t checkLevel, int32_t heuristicWeight,
                                                  const CustomCostFunction& customCost, const SimEntity* ignoredEntity,
                                                  int32_t flags) {
    cellSearches_ = abstractSearches_ = 0;
    if (graph_.IsUnused()) return PathSearch::EmptyPath();
    const PathSearchFlags unpacked = PathSearchFlags::Unpack(flags);
    const int32_t dx = t.X() - s.X(), dy = t.Y() - s.Y();
    // Near means less than 20 cells apart in a straight line on one layer: offsets 12 and 8 give
    // 208 and qualify, 16 and 12 give exactly 400 and do not.
    if (s.Layer() == t.Layer() && dx * dx + dy * dy < 400) {
        // The box around both cells grows by 5 on each side: (10,10) and (22,18) give (5,5) to
        // (27,23).
        const CellRegion region(PackedCell(std::min(s.X(), t.X()) - 5, std::min(s.Y(), t.Y()) - 5, s.Layer()),
                                PackedCell(std::max(s.X(), t.X()) + 5, std::max(s.Y(), t.Y()) + 5, s.Layer()));
        BeginQuery(entity, {s}, t);
        PathSearch local = CreateSearch(entity, {s}, t, customCost, ignoredEntity, checkLevel, unpacked.LaneBias,
                                        region, heuristicWeight, {}, unpacked.SearchesBackward);
        CellPath path = local.FindPathToGoal();
        work_ += local.Expanded();
        // An empty result proves only that no path was found within the box; a detour outside it
        // may exist, so the full search follows.
        if (!path.empty()) return path;
    }
    BeginQuery(entity, {s}, t);
    graph_.RefreshDirtyBlocks();
    if (!graph_.Rules().Map().Contains(t) || !graph_.Rules().Map().Contains(s)) return PathSearch::EmptyPath();
    const auto tn = graph_.NodeOf(t, true);
    if (!tn) return PathSearch::EmptyPath();
    const auto sn = graph_.NodeOf(s, true);
    // A source without a node has to start through its neighbours, which FindPathFromCells
    // handles.
    if (!sn) return FindPathFromCells(entity, {s}, t, checkLevel, heuristicWeight, customCost, ignoredEntity, flags);
    graph_.UpdateDomains();
    if (graph_.DomainOf(*sn) != graph_.DomainOf(*tn)) return PathSearch::EmptyPath();
    std::vector<PathEdge> startEdges;
    if (auto e = EdgeToNode(s, *sn)) startEdges.push_back(*e);
    auto overlay = std::make_shared<AbstractGraphOverlay>(graph_, startEdges, EdgeToNode(t, *tn));
    const std::size_t capacity = (graph_.SnapshotGraph().first->size() + 2) / 8;
    auto connections = [overlay](PackedCell c, std::vector<PathStep>& steps) { overlay->Connections(c, steps); };
    abstractSearches_ += 2;
    auto fromSource = std::make_shared<PathSearch>(SearchAbstract(connections, entity, s, t, capacity));
    if (!fromSource->ExpandUntilGoal()) {
        work_ += fromSource->Expanded();
        return PathSearch::EmptyPath();
    }
    auto fromTarget = std::make_shared<PathSearch>(SearchAbstract(connections, entity, t, s, capacity));
    // The result is not needed here: the heuristic resumes this search for any node it has not
    // closed yet.
    fromTarget->ExpandUntilGoal();
    // Each side takes the abstract search rooted at the opposite end, as that one measures the
    // cost still to go. The side starting at t also runs with the direction flag reversed.
    PathSearch sourceSide = CreateSearch(
        entity, {s}, t, customCost, ignoredEntity, checkLevel, unpacked.LaneBias, std::nullopt, heuristicWeight,
        MakeHierarchicalHeuristic(graph_, fromTarget, nullptr, nullptr), unpacked.SearchesBackward);
    PathSearch targetSide = CreateSearch(
        entity, {t}, s, customCost, ignoredEntity, checkLevel, unpacked.LaneBias, std::nullopt, heuristicWeight,
        MakeHierarchicalHeuristic(graph_, fromSource, nullptr, nullptr), !unpacked.SearchesBackward);
    CellPath path = PathSearch::FindBidiPath(targetSide, sourceSide);
    work_ += fromSource->Expanded() + fromTarget->Expanded() + sourceSide.Expanded() + targetSide.Expanded();
    return path;
}

} // namespace Veltor::Common
