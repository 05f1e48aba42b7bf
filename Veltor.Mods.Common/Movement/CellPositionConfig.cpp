/*
 * Turns the occupancy setting into a list of cells and creates the component that stores that
 * list.
 */
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"

#include "Veltor.Mods.Common/Movement/CellPosition.h"

namespace Veltor::Common {

// For a cell C the result is the single pair of C and slot 0, or an empty list when OccupiesCell
// is false.
std::vector<std::pair<PackedCell, CellSlot>> CellPositionConfig::OccupiedCells(PackedCell cell) const {
    if (!OccupiesCell) return {};
    return {{cell, CellSlot{0}}};
}

// The component keeps a pointer to this config.
std::unique_ptr<Object> CellPositionConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CellPosition>(context, *this);
}

const TypeInfo& CellPositionConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellPositionConfig>("CellPositionConfig")
                                      .Base<ComponentConfig>()
                                      .Interface<SpaceOccupancyInfo>()
                                      .Field("OccupiesCell", &CellPositionConfig::OccupiesCell)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
