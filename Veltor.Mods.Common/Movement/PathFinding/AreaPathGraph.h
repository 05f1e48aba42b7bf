#pragma once

// A path graph over a rectangle of cells, its records in one small array;
// the local searches of blocks and short queries use it.

#include "Veltor.Mods.Common/Movement/PathFinding/CellRegion.h"
#include "Veltor.Mods.Common/Movement/PathFinding/PathGraphBase.h"

#include <vector>

namespace Veltor::Common {

class AreaPathGraph final : public PathGraphBase {
public:
    AreaPathGraph(TerrainMovementRules& rules, const MoverIdentity* entity, int32_t checkLevel,
                  CustomCostFunction customCost, const SimEntity* ignoredEntity, PathSearchFlags flags,
                  CellRegion region);

    const CellRegion& Region() const noexcept { return region_; }
    // Layers play no part: cells of one column and row share a record.
    int32_t IndexOf(PackedCell cell) const noexcept {
        return (cell.Y() - region_.TopLeft().Y()) * region_.Width() + (cell.X() - region_.TopLeft().X());
    }
    // IndexOutOfRangeError outside the area.
    SearchCellRecord GetCellRecord(PackedCell cell) const override;
    void SetCellRecord(PackedCell cell, const SearchCellRecord& record) override;

protected:
    bool IsValidCell(PackedCell cell) const override { return region_.Contains(cell); }

private:
    std::size_t CheckedIndex(PackedCell cell) const;

    CellRegion region_;
    std::vector<SearchCellRecord> records_;
};

} // namespace Veltor::Common
