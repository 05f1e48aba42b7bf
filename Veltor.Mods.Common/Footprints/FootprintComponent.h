#pragma once

// The runtime side of a footprint: fixes the entity's top-left cell and
// centre at creation (a placed footprint never moves), answers the cells
// the entity occupies, and keeps the world's occupancy index and the
// footprint occupancy layer up to date while the entity is in the world.

#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Simulation/Components/PositionSource.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"

#include <utility>
#include <vector>

namespace Veltor {
class EntityInitContext;
class SimEntity;
}

namespace Veltor::Common {

class FootprintOccupancyLayer;

class FootprintComponent : public Object,
                           public PositionSource,
                           public CellOccupier,
                           public AddedToWorldListener,
                           public RemovedFromWorldListener {
public:
    using CellAndSlot = std::pair<PackedCell, CellSlot>;

    // The top-left cell comes from the inits' LocationInit (InvalidOperationError
    // without one); the layer is the world entity's, when it has one.
    FootprintComponent(EntityInitContext& context, const FootprintComponentConfig* config);

    const FootprintComponentConfig& Config() const noexcept { return *config_; }
    PackedCell TopLeft() const noexcept { return topLeft_; }
    Int3Position CenterPosition() const override { return centre_; }
    PackedCell Location() const override { return topLeft_; }
    const std::vector<CellAndSlot>& OccupiedCells() const noexcept { return occupiedCells_; }
    // The world's cell map files the structure under its occupied cells.
    std::vector<CellAndSlot> CellsTaken() const override { return occupiedCells_; }
    const std::vector<CellAndSlot>& SolidCells() const noexcept { return solidCells_; }
    const std::vector<PackedCell>& MarkedCells() const noexcept { return markedCells_; }

    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // The structure changed in a way the footprint listeners may care about.
    void OnSecondNotification();
    // The structure is complete: refresh, then the completion sounds for
    // the owner at the centre.
    void OnCompletion(SimEntity& entity);
    // Each footprint listener of the world entity, in registry order, hears
    // every footprint cell in order.
    void NotifyFootprintListeners();

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const FootprintComponentConfig* config_;
    SimEntity* entity_;
    FootprintOccupancyLayer* layer_;
    std::vector<CellAndSlot> occupiedCells_;
    std::vector<CellAndSlot> solidCells_;
    std::vector<PackedCell> markedCells_;
    PackedCell topLeft_;
    Int3Position centre_;
};

} // namespace Veltor::Common
