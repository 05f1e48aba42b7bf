#pragma once

// What the path search asks of a graph: the steps that may follow a cell,
// and one search record per cell.

#include "Veltor.Mods.Common/Movement/PathFinding/PathStep.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchCellRecord.h"

#include <functional>
#include <vector>

namespace Veltor::Common {

using GoalPredicate = std::function<bool(PackedCell)>;

class PathGraph {
public:
    virtual ~PathGraph() = default;
    // goal is the search's goal test; a backward search's cost rules read it.
    virtual std::vector<PathStep> GetConnections(PackedCell cell, const GoalPredicate& goal) = 0;
    // The same steps written into steps (whatever it held before), so that
    // a search can use one buffer for all its expansions.
    virtual void FillConnections(PackedCell cell, const GoalPredicate& goal, std::vector<PathStep>& steps) {
        steps = GetConnections(cell, goal);
    }
    virtual SearchCellRecord GetCellRecord(PackedCell cell) const = 0;
    virtual void SetCellRecord(PackedCell cell, const SearchCellRecord& record) = 0;
    // Gives pooled storage back; idempotent. The graph is not used after it.
    virtual void Dispose() {}
};

} // namespace Veltor::Common
