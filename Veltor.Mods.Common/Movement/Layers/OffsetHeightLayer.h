#pragma once

// Layer 2: a sheet of cells at the terrain height averaged over a square of
// neighbouring cells, shifted by a configured offset (by default two cells
// below the surface). It serves only the movement classes of the offset
// layer kind (OffsetLayerMoverConfig or a kind derived from it), which say
// what terrain and whether ramps they may use there and what getting on
// and off costs.

#include "Veltor.Game/Map/CellValueGrid.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"
#include "Veltor.Mods.Common/Movement/Layers/CustomMovementLayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Veltor {
class GridMap;
class SimEntity;
} // namespace Veltor

namespace Veltor::Common {

class OffsetHeightLayerConfig;
class OffsetLayerMoverConfig;

class OffsetHeightLayer final : public Object, public CustomMovementLayer {
public:
    static constexpr uint8_t Layer = 2;
    // World units per height level of this layer's heights.
    static constexpr int64_t UnitsPerLevel = 512;

    // Computes every cell's layer height. DivideByZeroError for a negative
    // smoothing radius; ContentError when the tile set lacks the terrain
    // type; NullReferenceError without a map.
    OffsetHeightLayer(const GridMap& map, const OffsetHeightLayerConfig& config);

    // Of the configuration's kind or one derived from it.
    bool IsEnabledFor(const TerrainMovementRulesConfig& config) const override;
    uint8_t LayerByte() const override { return Layer; }
    bool InteractsWithGround() const override { return false; }
    bool ReturnsToGroundWhenIdle() const override { return true; }
    // The map's cell centre at the cell's layer height.
    Int3Position CellCentre(PackedCell cell) const override;
    // The class's LayerCost where it may use the cell, else NoPassage (a
    // LayerCost beyond NoPassage counts as NoPassage). InvalidCastError for
    // a class of another kind.
    int16_t EntryCost(const TerrainMovementRulesConfig& config, PackedCell layerCell) const override;
    int16_t ExitCost(const TerrainMovementRulesConfig& config, PackedCell groundCell) const override;
    uint8_t TerrainIndex(PackedCell) const override { return terrainIndex_; }

    // The class may use the cell: its ground terrain is listed (or the list
    // is empty), and it carries no ramp unless ramps are allowed.
    bool CanUseCell(PackedCell cell, const OffsetLayerMoverConfig& config) const;
    int32_t LayerHeight(PackedCell cell) const { return heights_[cell]; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    // What the class is and may use, remembered for the class asked last: a
    // search asks about one class cell after cell.
    struct ClassAnswers {
        const TerrainMovementRulesConfig* Asked = nullptr;
        const OffsetLayerMoverConfig* Offset = nullptr;
        const std::vector<uint8_t>* Usable = nullptr;
    };
    const ClassAnswers& AnswersFor(const TerrainMovementRulesConfig& config) const;
    int16_t CostFor(const TerrainMovementRulesConfig& config, PackedCell cell) const;
    bool CanUse(PackedCell cell, const OffsetLayerMoverConfig& config, const std::vector<uint8_t>& usable) const;
    void ComputeHeights(int32_t offset, int32_t radius);
    // Per terrain index of the tile set, whether the class may use it; made
    // on the first question for the class (the classes outlive the world).
    const std::vector<uint8_t>& UsableTerrain(const OffsetLayerMoverConfig& config) const;

    const GridMap* map_;
    CellValueGrid<int32_t> heights_;
    uint8_t terrainIndex_;
    // Held apart, so that the remembered answers stay valid as classes are added.
    mutable OrderedMap<const OffsetLayerMoverConfig*, std::shared_ptr<const std::vector<uint8_t>>> usableTerrain_;
    mutable ClassAnswers lastClass_;
};

} // namespace Veltor::Common
