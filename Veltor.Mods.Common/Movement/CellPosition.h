#pragma once

// Keeps its entity at the centre of the cell it was created in; the
// world's cell index files it under that cell while it is in the world,
// unless its rules say it occupies nothing.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Movement/CellPositionConfig.h"

#include <utility>
#include <vector>

namespace Veltor {
class EntityInitContext;
}

namespace Veltor::Common {

class CellPosition final : public Object,
                           public PositionSource,
                           public CellOccupier,
                           public AddedToWorldListener,
                           public RemovedFromWorldListener {
public:
    // The cell comes from the inits' LocationInit (InvalidOperationError
    // without one); NullReferenceError for a world without a map.
    CellPosition(EntityInitContext& context, const CellPositionConfig& config);

    const CellPositionConfig& Config() const noexcept { return *config_; }
    PackedCell Location() const override { return cell_; }
    Int3Position CenterPosition() const override { return centre_; }
    const std::vector<std::pair<PackedCell, CellSlot>>& OccupiedCells() const noexcept { return occupied_; }
    std::vector<std::pair<PackedCell, CellSlot>> CellsTaken() const override { return occupied_; }

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CellPositionConfig* config_;
    PackedCell cell_;
    Int3Position centre_;
    std::vector<std::pair<PackedCell, CellSlot>> occupied_;
};

} // namespace Veltor::Common
