#pragma once

// The map editor's resource field with a linked resource type. Resources
// may lie on the four simple slopes (ramp values 1..4) as well as on flat
// cells, and the linked type, wherever it lies, needs a neighbour that
// carries it: a cell with a placed host entity, or one whose tile's terrain
// the linked type allows. Placing a resource refreshes the neighbours that
// hold the other family (linked or not).

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Mods.Common/Economy/EditorResourceField.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor {
class GridMap;
class SimulationWorld;
} // namespace Veltor

namespace Veltor::Common {
class EditorPlacedEntity;
class MapEntityRegistry;
} // namespace Veltor::Common

namespace Veltor::Tesk {

class LinkedEditorResourceLayerConfig;

class LinkedEditorResourceLayer final : public Common::EditorResourceField {
public:
    // Without a registry no cell has placed hosts. The configuration, world
    // and registry must outlive the layer.
    LinkedEditorResourceLayer(const LinkedEditorResourceLayerConfig& config, SimulationWorld& world,
                              const Common::MapEntityRegistry* placedEntities);

    const LinkedEditorResourceLayerConfig& LinkedConfig() const noexcept { return *linkedConfig_; }

    bool AllowsKindAt(std::string_view kindName, PackedCell cell) const override;
    bool LinkedTypeConnects(PackedCell from, PackedCell to) const;
    bool IsHostRecord(const Common::EditorPlacedEntity& record) const;
    int32_t AddResource(std::string_view kindName, PackedCell cell, int32_t amount) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // The terrain type of the cell's tile (the override is not asked).
    std::string TileTerrainOf(PackedCell cell) const;
    uint8_t RampOf(PackedCell cell) const;
    // The name of the kind the map byte stands for; empty for none.
    std::string_view KindNameOfIndex(uint8_t kindIndex) const;

    const LinkedEditorResourceLayerConfig* linkedConfig_;
    GridMap* map_;
    const Common::MapEntityRegistry* placedEntities_;
};

} // namespace Veltor::Tesk
