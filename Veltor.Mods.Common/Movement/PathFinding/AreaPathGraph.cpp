/*
 * Stores search records row by row in an array sized to the region, with both accessors going
 * through one bounds check.
 */
#include "Veltor.Mods.Common/Movement/PathFinding/AreaPathGraph.h"

#include "Veltor.Game/Support/Errors.h"

#include <fmt/format.h>

namespace Veltor::Common {

// Each side is clamped before multiplying: sides of -2 and -3 would otherwise give 6 records, not
// none.
AreaPathGraph::AreaPathGraph(TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                             CustomCostFunction customCost, const SimEntity* ignoredEntity, PathSearchFlags flags,
                             CellRegion region)
    : PathGraphBase(rules, entity, checkLevel, std::move(customCost), ignoredEntity, flags), region_(region),
      records_(static_cast<std::size_t>(std::max(0, region.Width()) * std::max(0, region.Height()))) {}

// IndexOf alone is not enough: with width 10, column offset 10 in row 0 gives index 10, which
// belongs to column 0 of row 1.
std::size_t AreaPathGraph::CheckedIndex(PackedCell cell) const {
    const int32_t dx = cell.X() - region_.TopLeft().X(), dy = cell.Y() - region_.TopLeft().Y();
    if (dx < 0 || dy < 0 || dx >= region_.Width() || dy >= region_.Height())
        throw IndexOutOfRangeError(
            fmt::format("Cell {},{} lies outside the area {}.", cell.X(), cell.Y(), region_.ToString()));
    return static_cast<std::size_t>(IndexOf(cell));
}

SearchCellRecord AreaPathGraph::GetCellRecord(PackedCell cell) const { return records_[CheckedIndex(cell)]; }

void AreaPathGraph::SetCellRecord(PackedCell cell, const SearchCellRecord& record) {
    records_[CheckedIndex(cell)] = record;
}

} // namespace Veltor::Common
