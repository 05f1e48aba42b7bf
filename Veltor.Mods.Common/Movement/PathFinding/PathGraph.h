#pragma once

// What the path search asks of a graph: the steps that may follow a cell,
// and one search record per cell.

#include "Veltor.Mods.Common/Movement/PathFinding/PathStep.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchCellRecord.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchGrid.h"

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
    // FillConnections for a cell whose record names previous, with the
    // record of each step's cell as it stands at the same place in records.
    virtual void FillSteps(PackedCell cell, PackedCell previous, const GoalPredicate& goal,
                           std::vector<PathStep>& steps, std::vector<SearchCellRecord>& records) {
        (void)previous;
        FillConnections(cell, goal, steps);
        records.clear();
        for (const PathStep& step : steps) records.push_back(Record(step.Destination));
    }
    virtual SearchCellRecord GetCellRecord(PackedCell cell) const = 0;
    virtual void SetCellRecord(PackedCell cell, const SearchCellRecord& record) = 0;
    // Gives pooled storage back; idempotent. The graph is not used after it.
    virtual void Dispose() {}

    // GetCellRecord and SetCellRecord, the ground's records read and written
    // in place where the graph keeps them in a search grid: the searches ask
    // for a record several times a step, and a virtual call each time costs
    // more than the look-up.
    SearchCellRecord Record(PackedCell cell) const {
        if (cell.Layer() == 0 && groundRecords_ != nullptr) [[likely]] {
            SearchCellRecord record;
            groundRecords_->TryGetValue(cell, record);
            return record;
        }
        return GetCellRecord(cell);
    }
    void StoreRecord(PackedCell cell, const SearchCellRecord& record) {
        if (cell.Layer() == 0 && groundRecords_ != nullptr && groundRecords_->Contains(cell)) [[likely]] {
            groundRecords_->Set(cell, record);
            return;
        }
        SetCellRecord(cell, record);
    }

    // A hint that the search will soon read the records around the cell.
    void PrefetchRecords(PackedCell cell) const noexcept {
        if (cell.Layer() == 0 && groundRecords_ != nullptr) groundRecords_->PrefetchAround(cell);
    }

protected:
    // The grid that holds the ground's records as GetCellRecord and
    // SetCellRecord read and write them, or null.
    SearchGrid* groundRecords_ = nullptr;
};

} // namespace Veltor::Common
