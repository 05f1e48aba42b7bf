#pragma once

// The one best-first search of all path queries, over any path graph: a
// heuristic weighted in percent (0 a uniform-cost search, 100 A*), a goal
// predicate and an optional observer of every relaxed step. Paths run from
// the goal (first) back to the start (last); EmptyPath means none.
//
// The open list orders cells by priority alone and yields equal ones in an
// order of its own, so every build expands them alike. Cost sums and
// weighted estimates wrap in 32 bits, as all simulation arithmetic does.

#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/OpenList.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SparsePathGraph.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Veltor::Common {

class SearchGridPool;
class TerrainMovementRules;

// Estimate of the remaining cost of a cell; INT32_MAX means never enter it.
using Heuristic = std::function<int32_t(PackedCell cell, bool reachedByExpansion)>;
// (from, to, new cost, weighted estimate) of each relaxed step.
using SearchObserver = std::function<void(PackedCell, PackedCell, int32_t, int32_t)>;
using CellPath = std::vector<PackedCell>;

class PathSearch {
public:
    static const CellPath& EmptyPath();

    PathSearch(std::unique_ptr<PathGraph> graph, Heuristic heuristic, int32_t heuristicWeight, GoalPredicate goal,
               SearchObserver observer = {});
    ~PathSearch() { Dispose(); }
    PathSearch(PathSearch&&) noexcept = default;
    PathSearch& operator=(PathSearch&&) noexcept = default;

    void AddInitialCell(PackedCell cell, const CustomCostFunction& customCost = {});
    bool CanExpand();
    // Call only after CanExpand answered true.
    PackedCell Expand();
    bool ExpandUntilGoal();
    std::vector<PackedCell> ExpandAll();
    CellPath FindPathToGoal();

    PathGraph& Graph() const noexcept { return *graph_; }
    // Cells (or nodes) expanded so far: the work the search has done.
    int32_t Expanded() const noexcept { return expanded_; }
    const GoalPredicate& Goal() const noexcept { return goal_; }
    void SetGoal(GoalPredicate goal) { goal_ = std::move(goal); }
    // Gives the graph's pooled storage back; idempotent.
    void Dispose() {
        if (graph_ != nullptr) graph_->Dispose();
    }

    static CellPath MakePath(const PathGraph& graph, PackedCell last);
    static CellPath FindBidiPath(PathSearch& forward, PathSearch& backward);
    static CellPath MakeBidiPath(const PathSearch& forward, const PathSearch& backward, PackedCell meeting);

    // A uniform-cost search from the start cells for the nearest cell that
    // satisfies goal, over the whole map, or within the columns and rows of
    // bounds when given (see MapPathGraph).
    static PathSearch FromPoint(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                                const std::vector<PackedCell>& startCells, GoalPredicate goal, int32_t checkLevel,
                                CustomCostFunction customCost, const SimEntity* ignoredEntity, bool laneBias,
                                SearchObserver observer = {}, std::optional<CellRegion> bounds = std::nullopt);
    // A search from the start cells to target, over area when given (else the
    // whole map), with the octile heuristic unless one is given. flags: see
    // PathSearchFlags.
    static PathSearch ToTarget(SearchGridPool& pool, TerrainMovementRules& rules, const MoverIdentity* entity,
                               const std::vector<PackedCell>& startCells, PackedCell target, int32_t checkLevel,
                               int32_t heuristicWeight, CustomCostFunction customCost, const SimEntity* ignoredEntity,
                               int32_t flags, Heuristic heuristic = {}, std::optional<CellRegion> area = std::nullopt,
                               SearchObserver observer = {});
    static PathSearch SearchAbstractGraph(ConnectionsFunction connections, TerrainMovementRules& rules,
                                          PackedCell start, PackedCell target, std::size_t capacity,
                                          SearchObserver observer = {});
    static bool IsCellPassableForTerrainMovementRules(const TerrainMovementRules& rules, PackedCell cell,
                                                      const CustomCostFunction& customCost);
    static void AddStartCells(TerrainMovementRules& rules, const MoverIdentity* entity,
                              const std::vector<PackedCell>& startCells, int32_t checkLevel,
                              const CustomCostFunction& customCost, const SimEntity* ignoredEntity,
                              bool searchesBackward, PathSearch& search);

    // The octile distance with the class's cheapest straight and diagonal step.
    static std::function<int32_t(PackedCell, PackedCell)> MakeMinCostEstimator(const TerrainMovementRules& rules);
    static Heuristic MakeOctileHeuristic(const TerrainMovementRules& rules, PackedCell target);
    static int32_t ZeroHeuristic(PackedCell, bool) { return 0; }

private:
    // The built-in heuristics, worked out in place of a call through
    // heuristic_ for every cell reached; Custom calls it.
    enum class Estimator : uint8_t { Custom, Zero, Octile };
    void UseOctileEstimate(const TerrainMovementRules& rules, PackedCell target);
    int32_t Estimate(PackedCell cell, bool reachedByExpansion) const {
        if (estimator_ == Estimator::Zero) return 0;
        if (estimator_ == Estimator::Octile)
            return PathGraphBase::OctileEstimate(cell, octileTarget_, octileStraight_, octileDiagonal_);
        return heuristic_(cell, reachedByExpansion);
    }

    std::unique_ptr<PathGraph> graph_;
    GoalPredicate goal_;
    Heuristic heuristic_;
    SearchObserver observer_;
    OpenList openList_;
    // The successors of the cell being expanded, kept for the next one.
    std::vector<PathStep> steps_;
    std::vector<SearchCellRecord> stepRecords_;
    // The cell CanExpand found at the top and its record.
    std::optional<std::pair<PackedCell, SearchCellRecord>> peeked_;
    int32_t heuristicWeight_;
    int32_t expanded_ = 0;
    Estimator estimator_ = Estimator::Custom;
    PackedCell octileTarget_;
    int32_t octileStraight_ = 0, octileDiagonal_ = 0;
};

} // namespace Veltor::Common
