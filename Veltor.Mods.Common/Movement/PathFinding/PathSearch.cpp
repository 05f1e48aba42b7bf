/*
 * Runs a best-first search over a path graph, which supplies the steps and keeps one record for
 * each cell. The factories choose the graph and the estimate and seed the start cells; a caller
 * then alternates CanExpand and Expand, or uses one of the loops that do. The open list may hold
 * several entries for one cell, and a closed record marks the leftovers as stale. Paths are read
 * back from the records by following Previous until a cell names itself.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearch.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Movement/PathFinding/AreaPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/MapPathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchFlags.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"
#include "Veltor.Mods.Common/Movement/TerrainMovementRules.h"

#include <algorithm>
#include <cstdlib>

namespace Veltor::Common {

namespace {
constexpr int32_t Never = INT32_MAX;

// Weight 150 turns an estimate of 200 into 300; the division drops any fraction.
int32_t Weighted(int32_t h, int32_t weight) {
    // The product wraps in 32 bits (-fwrapv); 100 is never 0.
    return h * weight / 100;
}
} // namespace

const CellPath& PathSearch::EmptyPath() {
    static const CellPath empty;
    return empty;
}

PathSearch::PathSearch(std::unique_ptr<PathGraph> graph, Heuristic heuristic, int32_t heuristicWeight,
                       GoalPredicate goal, SearchObserver observer)
    : graph_(std::move(graph)), goal_(std::move(goal)), heuristic_(std::move(heuristic)),
      observer_(std::move(observer)), heuristicWeight_(heuristicWeight) {
    // The members are tested because the parameters have been moved from. An empty goal is
    // accepted: ExpandAll does not call it, but ExpandUntilGoal and FindPathToGoal do, so set one
    // before using them.
    if (graph_ == nullptr) throw ArgumentNullError("graph");
    if (!heuristic_) throw ArgumentNullError("heuristic");
}

// Seeds the search with a cell whose starting cost is its custom cost, or 0 without one. A cost or
// estimate of Never skips the cell silently, so a search can end up with no start, and CanExpand
// then answers false.
void PathSearch::AddInitialCell(PackedCell cell, const CustomCostFunction& customCost) {
    const int32_t k = customCost ? customCost(cell) : 0;
    if (k == Never) return;
    const int32_t h = Estimate(cell, false);
    if (h == Never) return;
    const int32_t e = Weighted(h, heuristicWeight_);
    // The cell is stored as its own Previous, which is what ends the walk in MakePath.
    graph_->StoreRecord(cell, SearchCellRecord(SearchCellRecord::Open, k, k + e, cell));
    openList_.Add({cell, e});
    // The remembered top may no longer be the top, or its record may just have been replaced.
    peeked_.reset();
}

// Drops stale entries until the top is a cell not yet closed. They arise when a cell is reached
// again at a lower cost: Expand adds a second entry and leaves the first in the list.
bool PathSearch::CanExpand() {
    while (!openList_.IsEmpty()) {
        const PackedCell top = openList_.Peek().Cell;
        const SearchCellRecord record = graph_->Record(top);
        if (record.Status != SearchCellRecord::Closed) {
            // Expand takes this cell next: its record need not be read twice.
            peeked_ = {top, record};
            return true;
        }
        openList_.Pop();
    }
    return false;
}

PackedCell PathSearch::Expand() {
    const PackedCell c = openList_.Pop().Cell;
    ++expanded_;
    // The cell now at the top is most often the next one expanded: its
    // records and its neighbours' come from memory while this one is done.
    if (!openList_.IsEmpty()) graph_->PrefetchRecords(openList_.Peek().Cell);
    SearchCellRecord current = peeked_ && peeked_->first == c ? peeked_->second : graph_->Record(c);
    peeked_.reset();
    current.Status = SearchCellRecord::Closed;
    graph_->StoreRecord(c, current);
    // Fills both vectors in parallel: stepRecords_[i] is the record of the cell that steps_[i]
    // reaches.
    graph_->FillSteps(c, current.Previous, goal_, steps_, stepRecords_);
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        const PathStep& step = steps_[i];
        const PackedCell n = step.Destination;
        // Read while the steps were made; no two steps reach the same cell.
        const SearchCellRecord& record = stepRecords_[i];
        // A closed cell is not reopened even if g is lower, so an estimate that overshoots can
        // yield a path dearer than the cheapest.
        if (record.Status == SearchCellRecord::Closed) continue;
        const int32_t g = current.Cost + step.Cost;
        int32_t e = 0;
        if (record.Status == SearchCellRecord::Unvisited) {
            const int32_t h = Estimate(n, true);
            // The cell stays unvisited, so the heuristic is asked again if another neighbour
            // reaches it.
            if (h == Never) continue;
            e = Weighted(h, heuristicWeight_);
        } else {
            // On equal cost the earlier Previous stays, so a tie does not change the path.
            if (g >= record.Cost) continue;
            // Recovers the estimate without a new heuristic call: an open cell with cost 300 and
            // total 500 has 200 left, so reaching it at 250 stores a total of 450.
            e = record.EstimatedTotal - record.Cost;
        }
        if (observer_) observer_(c, n, g, e);
        graph_->StoreRecord(n, SearchCellRecord(SearchCellRecord::Open, g, g + e, c));
        openList_.Add({n, g + e});
    }
    return c;
}

// The goal is tested when a cell is expanded, not when it is first reached, as an open cell's cost
// may still fall. The goal cell's own steps are queued by then, so a further call goes on to the
// next match.
bool PathSearch::ExpandUntilGoal() {
    while (CanExpand())
        if (goal_(Expand())) return true;
    return false;
}

std::vector<PackedCell> PathSearch::ExpandAll() {
    std::vector<PackedCell> cells;
    while (CanExpand()) cells.push_back(Expand());
    return cells;
}

CellPath PathSearch::FindPathToGoal() {
    while (CanExpand()) {
        const PackedCell c = Expand();
        if (goal_(c)) return MakePath(*graph_, c);
    }
    return EmptyPath();
}

// For a start A that leads to B and then C, the result from C is C, B, A; a start cell alone gives
// a path of one. The search must have reached last, or there is no chain to follow.
CellPath PathSearch::MakePath(const PathGraph& graph, PackedCell last) {
    CellPath path;
    PackedCell c = last;
    for (PackedCell previous = graph.GetCellRecord(c).Previous; previous != c;
         previous = graph.GetCellRecord(c).Previous) {
        path.push_back(c);
        c = previous;
    }
    path.push_back(c);
    return path;
}

// Expands one cell on each side in turn and stops when a cell just expanded is already closed on
// the other side. That first meeting cell is used without comparing others. If either side runs
// out, the answer is the empty path.
CellPath PathSearch::FindBidiPath(PathSearch& forward, PathSearch& backward) {
    auto met = [](const PathSearch& other, PackedCell c) {
        const SearchCellRecord r = other.Graph().GetCellRecord(c);
        return r.Status == SearchCellRecord::Closed && r.Cost != Never;
    };
    // Both sides are checked up front; expanding forward leaves backward's open list alone, so its
    // answer still holds when its turn comes.
    while (forward.CanExpand() && backward.CanExpand()) {
        PackedCell c = forward.Expand();
        if (met(backward, c)) return MakeBidiPath(forward, backward, c);
        c = backward.Expand();
        if (met(forward, c)) return MakeBidiPath(forward, backward, c);
    }
    return EmptyPath();
}

// Joins the two chains with the meeting cell once. If forward ran S, A, M and backward ran T, B,
// M, the first half is reversed to S, A, M and the loop adds B and T. The result starts at
// forward's start cell, so forward must search from the goal if the path is to have the goal
// first.
CellPath PathSearch::MakeBidiPath(const PathSearch& forward, const PathSearch& backward, PackedCell meeting) {
    CellPath path = MakePath(forward.Graph(), meeting);
    std::reverse(path.begin(), path.end());
    PackedCell c = meeting;
    for (PackedCell previous = backward.Graph().GetCellRecord(c).Previous; previous != c;
         previous = backward.Graph().GetCellRecord(c).Previous) {
        path.push_back(previous);
        c = previous;
    }
    return path;
}

// Looks only at map bounds, whether a custom layer is enabled, and the custom cost. Terrain cost
// and occupants are left to the caller.
bool PathSearch::IsCellPassableForTerrainMovementRules(const TerrainMovementRules& rules, PackedCell cell,
                                                       const CustomCostFunction& customCost) {
    if (!rules.Map().Contains(cell)) return false;
    if (cell.Layer() != 0 && !rules.LayerOf(cell).IsEnabledFor(rules.Config())) return false;
    return !(customCost && customCost(cell) == Never);
}

void PathSearch::AddStartCells(TerrainMovementRules& rules, const MoverIdentity* entity,
                               const std::vector<PackedCell>& startCells, int32_t checkLevel,
                               const CustomCostFunction& customCost, const SimEntity* ignoredEntity,
                               bool searchesBackward, PathSearch& search) {
    for (PackedCell cell : startCells) {
        if (!IsCellPassableForTerrainMovementRules(rules, cell, customCost)) continue;
        // In a backward search these are cells the mover has to enter at the end of its way, so
        // they must pass the entry tests that a forward start is spared.
        if (searchesBackward && (rules.MovementCost(cell) == TerrainMovementRules::Impassable ||
                                 !rules.CanEnter(entity, cell, 0, checkLevel, ignoredEntity, true)))
            continue;
        search.AddInitialCell(cell, customCost);
    }
}

PathSearch PathSearch::FromPoint(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                                 const std::vector<PackedCell>& startCells, GoalPredicate goal, int32_t checkLevel,
                                 CustomCostFunction customCost, const SimEntity* ignoredEntity, bool laneBias,
                                 SearchObserver observer, std::optional<CellRegion> bounds) {
    // Copied because customCost is moved into the graph while the start cells still need it.
    const CustomCostFunction startCost = customCost;
    PathSearch search(std::make_unique<MapPathGraph>(pool, rules, entity, checkLevel, std::move(customCost),
                                                     ignoredEntity, PathSearchFlags{laneBias, false}.Pack(), bounds),
                      &ZeroHeuristic, 0, std::move(goal), std::move(observer));
    search.estimator_ = Estimator::Zero;
    AddStartCells(rules, entity, startCells, checkLevel, startCost, ignoredEntity, false, search);
    return search;
}

PathSearch PathSearch::ToTarget(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                                const std::vector<PackedCell>& startCells, PackedCell target, int32_t checkLevel,
                                int32_t heuristicWeight, CustomCostFunction customCost, const SimEntity* ignoredEntity,
                                int32_t flags, Heuristic heuristic, std::optional<CellRegion> area,
                                SearchObserver observer) {
    const PathSearchFlags unpacked = PathSearchFlags::Unpack(flags);
    const CustomCostFunction startCost = customCost;
    std::unique_ptr<PathGraph> graph;
    if (area)
        graph = std::make_unique<AreaPathGraph>(rules, entity, checkLevel, std::move(customCost), ignoredEntity,
                                                unpacked, *area);
    else
        graph = std::make_unique<MapPathGraph>(pool, rules, entity, checkLevel, std::move(customCost), ignoredEntity,
                                               flags);
    // Noted before heuristic is moved from in the next statement.
    const bool octile = !heuristic;
    PathSearch search(
        std::move(graph), heuristic ? std::move(heuristic) : MakeOctileHeuristic(rules, target), heuristicWeight,
        [target](PackedCell c) { return c == target; }, std::move(observer));
    if (octile) search.UseOctileEstimate(rules, target);
    AddStartCells(rules, entity, startCells, checkLevel, startCost, ignoredEntity, unpacked.SearchesBackward, search);
    return search;
}

PathSearch PathSearch::SearchAbstractGraph(ConnectionsFunction connections, TerrainMovementRules& rules,
                                           PackedCell start, PackedCell target, std::size_t capacity,
                                           SearchObserver observer) {
    PathSearch search(
        std::make_unique<SparsePathGraph>(std::move(connections), capacity), MakeOctileHeuristic(rules, target), 100,
        [target](PackedCell c) { return c == target; }, std::move(observer));
    search.UseOctileEstimate(rules, target);
    // The start goes in without the passability tests of AddStartCells; only an estimate of Never
    // could keep it out.
    search.AddInitialCell(start);
    return search;
}

// Both costs are captured by value, so the function does not refer to rules later.
std::function<int32_t(PackedCell, PackedCell)> PathSearch::MakeMinCostEstimator(const TerrainMovementRules& rules) {
    const int32_t m = rules.MinimumTerrainCost();
    const int32_t d = PathGraphBase::DiagonalCost(m);
    return [m, d](PackedCell a, PackedCell b) { return PathGraphBase::OctileEstimate(a, b, m, d); };
}

void PathSearch::UseOctileEstimate(const TerrainMovementRules& rules, PackedCell target) {
    // The arithmetic of MakeOctileHeuristic, which stays the heuristic_ on record.
    octileStraight_ = rules.MinimumTerrainCost();
    octileDiagonal_ = PathGraphBase::DiagonalCost(octileStraight_);
    octileTarget_ = target;
    estimator_ = Estimator::Octile;
}

Heuristic PathSearch::MakeOctileHeuristic(const TerrainMovementRules& rules, PackedCell target) {
    // The estimator's arithmetic in place: one call a cell instead of two.
    const int32_t m = rules.MinimumTerrainCost();
    const int32_t d = m * PathGraphBase::DiagonalNumerator / PathGraphBase::DiagonalDenominator;
    return [m, d, target](PackedCell cell, bool) {
        const int32_t dx = std::abs(cell.X() - target.X()), dy = std::abs(cell.Y() - target.Y());
        // With m 100, d 141, dx 3 and dy 1 this gives 400 - 59 = 341: two straight steps and one
        // diagonal, which replaces two straight ones.
        return m * (dx + dy) + std::min(dx, dy) * (d - 2 * m);
    };
}

} // namespace Veltor::Common
