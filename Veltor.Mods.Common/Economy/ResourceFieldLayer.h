#pragma once

// The resources lying on the map's cells, one kind and density per cell.
// World load keeps each map cell's resource where its kind may lie (allowed
// terrain, no ramp, no footprint); afterwards only add, remove and clear
// change cells. Every cell holding a kind shows that kind's terrain type in
// the map's override grid, and an emptied cell has the override reset to
// 255. Simulation state: integers only, cells walked in the map's order.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceCellContent.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class GridMap;
class SimulationWorld;
}

namespace Veltor::Common {

class FootprintOccupancyLayer;
class ResourceFieldLayerConfig;
struct ResourceKindDefinition;

class ResourceFieldLayer : public Object, public ResourceLayer, public ResourceField, public WorldLoadedListener {
public:
    // The configuration, world and footprints must outlive the layer.
    // ContentError for kinds CheckKinds refuses and for a kind whose terrain
    // type the map's tile set does not have; NullReferenceError for a world
    // without a map or a map without rules.
    ResourceFieldLayer(const ResourceFieldLayerConfig& config, SimulationWorld& world,
                       const FootprintOccupancyLayer& footprints);

    const ResourceFieldLayerConfig& Config() const noexcept { return *config_; }

    EventHandlerId AddCellChanged(CellChangedHandler handler) override { return cellChanged_.Add(std::move(handler)); }
    bool RemoveCellChanged(EventHandlerId id) override { return cellChanged_.Remove(id); }

    // Fills the cells from the map's resource grid (LoadFromMap).
    void WorldLoaded(SimulationWorld& world) override;
    // Each map cell whose kind byte names a kind that may lie there gets that
    // kind, its density clamped to 1..limit; other cells stay empty and their
    // override untouched. With DensityFromNeighbours the densities are then
    // count of same-kind neighbours x limit / 9, at least 1. Raises nothing.
    virtual void LoadFromMap();
    // Inside the map, no ramp, a known kind, the cell's terrain allowed for
    // it and no footprint on the cell.
    virtual bool AllowsKindAt(std::string_view kindName, PackedCell cell) const;

    // Whether AddResource of the amount would add all of it.
    bool CanAddResource(std::string_view kindName, PackedCell cell, int32_t amount) const override;
    // Adds up to the kind's limit; an empty cell is first created at density
    // 1 (whatever the cell's terrain). The amount added: 0 for an unknown
    // kind, a cell outside, or a cell of another kind. A negative amount
    // counts as 0.
    int32_t AddResource(std::string_view kindName, PackedCell cell, int32_t amount) override;
    // Takes up to the density, emptying the cell when nothing would remain.
    // The amount taken: 0 outside, for an empty cell or another kind. A
    // negative amount counts as 0.
    int32_t RemoveResource(std::string_view kindName, PackedCell cell, int32_t amount) override;
    void ClearResources(PackedCell cell) override;
    // The empty content outside the map.
    ResourceCellContent GetResource(PackedCell cell) const override;
    // 0 for an unknown kind.
    int32_t GetDensityLimit(std::string_view kindName) const override;
    bool TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const override;
    // Whether the world's viewer sees the cell now (every cell without a
    // viewer's sight).
    bool IsCellVisible(PackedCell cell) const override;
    bool IsEmpty() const noexcept override { return resourceCellCount_ < 1; }
    // False in the map editor's world, where the editor's own field follows
    // the map being edited.
    bool IsActive() const override;
    // Cells created minus cells emptied.
    int32_t ResourceCellCount() const noexcept { return resourceCellCount_; }

    // The interface other components reach resources through.
    int32_t MaxDensity(std::string_view type) const override { return GetDensityLimit(type); }
    // With check the cell must also allow the kind when it is empty.
    bool CanAddResource(std::string_view type, PackedCell cell, bool check) const override;
    ResourceCellContents ContentsAt(PackedCell cell) const override;
    void ClearResource(PackedCell cell) override { ClearResources(cell); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static constexpr uint8_t NoOverride = 255;
    static constexpr int16_t NoKind = -1;

    // The position of the kind in the configuration's table, or NoKind.
    int32_t KindPosition(std::string_view kindName) const;
    const ResourceKindDefinition& KindAt(int32_t position) const;
    const std::string& KindNameAt(int32_t position) const;
    ResourceCellContent CreateCellContent(std::string_view kindName, PackedCell cell, int32_t density);
    void EmptyCell(PackedCell cell);

    const ResourceFieldLayerConfig* config_;
    SimulationWorld* world_;
    GridMap* map_;
    const FootprintOccupancyLayer* footprints_;
    CellValueGrid<ResourceCellContent> contents_;
    // Kind position by the map's kind byte, built once.
    std::array<int16_t, 256> kindsByIndex_{};
    // The override byte of each kind, by kind position.
    std::vector<uint8_t> terrainIndexOfKind_;
    Event<PackedCell, const std::string&> cellChanged_;
    int32_t resourceCellCount_ = 0;
};

} // namespace Veltor::Common
