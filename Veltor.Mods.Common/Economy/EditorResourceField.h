#pragma once

// The map editor's view of the resources the map places on its cells. In
// the editor world the map's own resource grid is what is edited: the
// brushes write it through this field, and the field follows every write of
// it, whoever makes it. Per cell it keeps the kind and the density the game
// would show, writes the kind's terrain type into the map's override grid,
// keeps the total value of the map's resources, reports each changed cell
// and answers the value inside a region. The editor shows what the map
// holds, even where a kind may not lie.
//
// Outside the editor world it is inert: its operations return at once with
// neutral answers. Game thread only.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Event.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Economy/ResourceCellContent.h"
#include "Veltor.Mods.Common/Economy/ResourceField.h"
#include "Veltor.Mods.Common/Interfaces/Tools/BrushNameSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class CellRegion;
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {

class EditorResourceFieldConfig;
struct ResourceKindDefinition;

class EditorResourceField : public Object,
                            public ResourceField,
                            public WorldLoadedListener,
                            public EntityDisposingListener,
                            public BrushNameSource,
                            public ResourceLayer {
public:
    // In the editor world: follows the map's resource grid from now on.
    // ContentError for kinds the played field's rules check refuses and for
    // a terrain type the map's tile set does not have; NullReferenceError
    // for an editor world without a map or rules. The configuration and the
    // world must outlive the field.
    EditorResourceField(const EditorResourceFieldConfig& config, SimulationWorld& world);
    ~EditorResourceField() override;
    EditorResourceField(const EditorResourceField&) = delete;
    EditorResourceField& operator=(const EditorResourceField&) = delete;

    const EditorResourceFieldConfig& Config() const noexcept { return *config_; }
    // The resource kinds, in the configuration's order: the editor's
    // palette offers a brush for each.
    std::vector<std::string> BrushNames() const override;

    EventHandlerId AddCellChanged(CellChangedHandler handler) override { return cellChanged_.Add(std::move(handler)); }
    bool RemoveCellChanged(EventHandlerId id) override { return cellChanged_.Remove(id); }

    // The resource values of the participants' descriptor, then every cell
    // of the map.
    void WorldLoaded(SimulationWorld& world) override;
    // The cell again from the map's resource grid: its content, the total,
    // the override, the report, and with DensityFromNeighbours the
    // neighbours whose shown density changes with it.
    void UpdateCell(PackedCell cell);
    // The density shown for the content at the cell: 0 unless the map's
    // kind byte there is the kind's; the map density clamped to 1..limit,
    // or with DensityFromNeighbours same-kind neighbours x limit / 9 (at
    // least 1).
    virtual int32_t CalculateDensity(const ResourceCellContent& content, PackedCell cell) const;
    // No ramp, a known kind and the cell tile's own terrain type allowed
    // (the override is not asked; footprints are not either).
    virtual bool AllowsKindAt(std::string_view kindName, PackedCell cell) const;

    bool CanAddResource(std::string_view kindName, PackedCell cell, int32_t amount) const override;
    // The editor's brushes and selection edit the map through these: a
    // known kind, the cell's own kind or (with check) a cell that allows it.
    bool CanAddResource(std::string_view type, PackedCell cell, bool check) const override;
    int32_t MaxDensity(std::string_view type) const override { return GetDensityLimit(type); }
    ResourceCellContents ContentsAt(PackedCell cell) const override;
    void ClearResource(PackedCell cell) override { ClearResources(cell); }
    // Writes the map's grid: an empty cell or one of another kind counts
    // from 0. The map holds one byte of density: additions stop at 255
    // whatever the limit. A negative amount counts as 0.
    int32_t AddResource(std::string_view kindName, PackedCell cell, int32_t amount) override;
    int32_t RemoveResource(std::string_view kindName, PackedCell cell, int32_t amount) override;
    void ClearResources(PackedCell cell) override;
    ResourceCellContent GetResource(PackedCell cell) const override;
    int32_t GetDensityLimit(std::string_view kindName) const override;
    // Every cell of the map: the editor shows them all.
    bool IsCellVisible(PackedCell cell) const override;
    bool IsEmpty() const noexcept override { return false; }
    bool TryGetTerrainKind(std::string_view kindName, std::string& terrainKind) const override;
    bool IsActive() const noexcept override { return map_ != nullptr; }

    // Density x value over the cells; summed in 64 bits and held to the
    // int32 range.
    int32_t TotalValue() const noexcept;
    void SetTotalValue(int32_t value) noexcept { totalValue_ = value; }
    int32_t ValueInRegion(const Veltor::CellRegion& region) const;
    const OrderedMap<std::string, int32_t>& KindValues() const noexcept { return kindValues_; }

    // Stops following the map; nothing the second time.
    void Dispose();
    bool IsDisposed() const noexcept { return disposed_; }
    void Disposing(SimEntity&) override { Dispose(); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    static constexpr uint8_t NoOverride = 255;
    static constexpr int16_t NoKind = -1;

    int32_t KindPosition(std::string_view kindName) const;
    const ResourceKindDefinition& KindAt(int32_t position) const;
    // Density x value of the content, 0 for a kind without a value.
    int64_t ValueOf(const ResourceCellContent& content) const;
    void Store(PackedCell cell, const ResourceCellContent& content);

    const EditorResourceFieldConfig* config_;
    GridMap* map_ = nullptr;
    std::unique_ptr<CellValueGrid<ResourceCellContent>> contents_;
    std::array<int16_t, 256> kindsByIndex_{};
    std::vector<uint8_t> terrainIndexOfKind_;
    OrderedMap<std::string, int32_t> kindValues_;
    Event<PackedCell, const std::string&> cellChanged_;
    int64_t totalValue_ = 0;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
    EventHandlerId resourcesChangedId_ = 0;
    bool disposed_ = false;
};

} // namespace Veltor::Common
