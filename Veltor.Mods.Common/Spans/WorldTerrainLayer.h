#pragma once

// The world's layer of the values that span sections give the cells they lay
// their tiles over (each the radar colour of the section's tile there, 0
// where the template leaves the cell out). A section hands its (cell, value)
// pairs over when asked; the layer keeps the latest value of each cell.
//
// Once the world has loaded, at the end of the load frame (when the sections
// made from the map's tiles are in place), the layer asks every section in
// the world, in ID order. A section that lays another template afterwards
// hands its new values over by itself, so no cell keeps the value of a tile
// that is no longer shown. Cells outside the map are no cells of the layer.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class WorldTerrainLayer final : public Object, public WorldLoadedListener {
public:
    // Shaped like the world's map; NullReferenceError for a world without one.
    explicit WorldTerrainLayer(SimulationWorld& world);

    // The layer of the world's own entity, or null.
    static WorldTerrainLayer* Of(const SimulationWorld& world);

    // Stores each pair in order (a later pair of the same cell wins).
    void ReceiveCellValues(std::span<const std::pair<PackedCell, uint32_t>> values);
    // The value a section gave the cell, or none.
    std::optional<uint32_t> CellValue(PackedCell cell) const;
    // Asks every span section in the world, in ID order, for its values.
    void RequestSectionValues();

    void WorldLoaded(SimulationWorld& world) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SimulationWorld* world_;
    CellValueGrid<std::optional<uint32_t>> values_;
    // The load task tests this, as the layer may go before the frame ends.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Veltor::Common
