#pragma once

// The rules of an entity that sits at the centre of one cell, occupying it
// (with the whole cell) or not.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Interfaces/Movement/SpaceOccupancyInfo.h"

#include <utility>
#include <vector>

namespace Veltor::Common {

class CellPositionConfig final : public ComponentConfig, public SpaceOccupancyInfo {
public:
    bool OccupiesCell = true;

    // The cells an entity of these rules at the cell occupies.
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCells(PackedCell cell) const;
    std::vector<std::pair<PackedCell, CellSlot>> OccupiedCellsAt(PackedCell cell, CellSlot) const override {
        return OccupiedCells(cell);
    }

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
