#include "Veltor.Mods.Common/Movement/PathFinding/SearchGrid.h"

namespace Veltor::Common {

void SearchGrid::Clear() {
    // Past an eighth of the map, one sweep over the whole grid is cheaper
    // than the scattered stores.
    if (touched_.size() > static_cast<std::size_t>(records_.CellCount()) / 8) {
        records_.ClearAll();
    } else {
        const std::span<SearchCellRecord> entries = records_.Entries();
        for (const uint32_t index : touched_) entries[index] = SearchCellRecord();
    }
    touched_.clear();
}

} // namespace Veltor::Common
