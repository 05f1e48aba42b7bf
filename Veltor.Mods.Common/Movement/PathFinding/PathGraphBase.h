#pragma once

// The cost model of ground movement shared by the grid graphs: the terrain
// cost of a step from the movement class's rules, the may-enter test
// against other entities, the diagonal factor, a per-query custom cost, a
// lane bias by cell parity, the reversed rules of a backward search and the
// steps between the ground and the custom movement layers that are enabled
// for the class (each at the layer's entry or exit cost as it stands). It
// also prunes the successors of a cell by the direction it was reached from.

#include "Veltor.Game/Primitives/CellOffset.h"
#include "Veltor.Mods.Common/Movement/Cells/CellOccupant.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraph.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathSearchFlags.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstdint>
#include <functional>
#include <vector>

namespace Veltor::Common {

class CustomMovementLayer;
class TerrainMovementRules;

// Extra cost of entering a cell for one query; INT32_MAX closes the cell.
using CustomCostFunction = std::function<int32_t(PackedCell)>;

class PathGraphBase : public PathGraph {
public:
    static constexpr int32_t NoStep = INT32_MAX;
    // sqrt(2) to the nearest 1/32768.
    static constexpr int32_t DiagonalNumerator = 46341, DiagonalDenominator = 32768;
    // A diagonal step's cost at the given straight step's.
    static constexpr int32_t DiagonalCost(int32_t straight) noexcept {
        return straight * DiagonalNumerator / DiagonalDenominator;
    }
    // The cheapest way between two cells in steps of these costs: the
    // estimate of the octile heuristics.
    static int32_t OctileEstimate(PackedCell a, PackedCell b, int32_t straight, int32_t diagonal) noexcept {
        const int32_t dx = std::abs(a.X() - b.X()), dy = std::abs(a.Y() - b.Y());
        return straight * (dx + dy) + std::min(dx, dy) * (diagonal - 2 * straight);
    }

    // The pruned successors by arrival step (dy * 3 + dx + 4): a straight
    // arrival offers the three cells ahead, a diagonal one the five that share
    // a component with it, a start cell all eight.
    static const std::array<std::vector<CellOffset>, 9>& PrunedNeighbours();
    // Used where the height changes: all eight but the step straight back.
    static const std::array<std::vector<CellOffset>, 9>& HeightChangeNeighbours();

    std::vector<PathStep> GetConnections(PackedCell cell, const GoalPredicate& goal) override;
    void FillConnections(PackedCell cell, const GoalPredicate& goal, std::vector<PathStep>& steps) override;
    void FillSteps(PackedCell cell, PackedCell previous, const GoalPredicate& goal, std::vector<PathStep>& steps,
                   std::vector<SearchCellRecord>& records) override;
    bool CanEnterCell(PackedCell from, PackedCell to, const GoalPredicate& goal) const;
    // NoStep when the step cannot be taken.
    int32_t CellCost(PackedCell from, PackedCell to, CellOffset direction, const GoalPredicate& goal) const;
    // The diagonal factor, custom cost and lane bias applied to baseCost.
    int32_t CostFromBase(PackedCell to, CellOffset direction, int32_t baseCost) const;

    TerrainMovementRules& Rules() const noexcept { return *rules_; }
    bool SearchesBackward() const noexcept { return searchesBackward_; }

protected:
    // entity null: nothing moves (graph-building queries).
    PathGraphBase(TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                  CustomCostFunction customCost, const SimEntity* ignoredEntity, PathSearchFlags flags);
    virtual bool IsValidCell(PackedCell cell) const;
    // Set by a graph whose IsValidCell holds for every cell: the search's
    // innermost loop then spares the call.
    bool everyCellValid_ = false;
    // Set by a graph whose IsValidCell holds for the ground cells of columns
    // left..right - 1 and rows top..bottom - 1 alone (and for no other
    // ground cell), so that a step inside them needs no call either.
    void SetValidColumnsAndRows(int32_t left, int32_t top, int32_t right, int32_t bottom) noexcept {
        validArea_ = {left, top, right, bottom};
        hasValidArea_ = true;
    }

private:
    int32_t ApplyModifiers(PackedCell to, CellOffset direction, int32_t c) const;
    // CellCost of a cell the movement cost or the entity's checks close.
    int32_t ClosedCellCost(PackedCell to, CellOffset direction, const GoalPredicate& goal) const;
    // The steps, and their cells' records when records is given.
    void Fill(PackedCell cell, PackedCell previous, const GoalPredicate& goal, std::vector<PathStep>& result,
              std::vector<SearchCellRecord>* records);
    void AddLayerSteps(PackedCell cell, const GoalPredicate& goal, std::vector<PathStep>& result) const;
    // Whether the ground cell and its eight neighbours lie on the map and
    // the graph can read their records, costs and heights by grid entry.
    bool InsideGroundGrid(PackedCell cell);
    // Fill's steps for such a cell.
    void FillInside(PackedCell cell, const std::vector<CellOffset>& offsets, const GoalPredicate& goal,
                    std::vector<PathStep>& result, std::vector<SearchCellRecord>* records);

    TerrainMovementRules* rules_;
    const MoverIdentity* entity_;
    CustomCostFunction customCost_;
    const SimEntity* ignoredEntity_;
    int32_t checkLevel_;
    bool laneBias_;
    bool searchesBackward_;
    bool mapHasHeights_;
    int32_t enabledLayerCount_ = 0;
    // -1 until the first step asks, then whether FillInside may serve.
    int8_t groundGrid_ = -1;
    struct ValidArea {
        int32_t Left, Top, Right, Bottom;
    } validArea_{};
    bool hasValidArea_ = false;
    int32_t groundWidth_ = 0, groundHeight_ = 0;
};

} // namespace Veltor::Common
