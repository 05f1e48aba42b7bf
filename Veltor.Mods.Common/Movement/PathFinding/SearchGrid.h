#pragma once

// The search records of one whole-map query: a record per cell of the map,
// and the list of the cells written since the grid was last cleared, so
// that clearing it costs the cells a search touched instead of the whole
// map. A cell that was never written reads unvisited.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Mods.Common/Movement/PathFinding/SearchCellRecord.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class SearchGrid {
public:
    explicit SearchGrid(const GridMap& map) : records_(map) {}
    SearchGrid(const SearchGrid&) = delete;
    SearchGrid& operator=(const SearchGrid&) = delete;

    // Whether the cell has a record (see CellValueGrid::Contains).
    bool Contains(PackedCell cell) const noexcept { return records_.Contains(cell); }
    // IndexOutOfRangeError outside the records.
    const SearchCellRecord& operator[](PackedCell cell) const { return records_[cell]; }
    // The cell's record and true; false with the unvisited record outside.
    bool TryGetValue(PackedCell cell, SearchCellRecord& record) const { return records_.TryGetValue(cell, record); }
    // Nothing is stored for an index outside the records.
    void Set(PackedCell cell, const SearchCellRecord& record) {
        const auto index = static_cast<uint32_t>(records_.IndexOf(cell));
        if (index >= static_cast<uint32_t>(records_.CellCount())) return;
        SearchCellRecord& slot = records_.Entries()[index];
        if (slot == SearchCellRecord()) touched_.push_back(index);
        slot = record;
    }
    // Every record back to unvisited.
    void Clear();
    // The cells written since the last clear (a cell may be listed twice).
    std::size_t TouchedCount() const noexcept { return touched_.size(); }

private:
    CellValueGrid<SearchCellRecord> records_;
    std::vector<uint32_t> touched_;
};

} // namespace Veltor::Common
