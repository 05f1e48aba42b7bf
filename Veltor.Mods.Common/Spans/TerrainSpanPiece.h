#pragma once

// The ground-level piece of a span (see TerrainSpanPieceConfig).

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Spans/HealthSpanPiece.h"
#include "Veltor.Mods.Common/Spans/TerrainSpanPieceConfig.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class GridMap;
}

namespace Veltor::Common {

class CellOwnerGrid;

class TerrainSpanPiece final : public HealthSpanPiece,
                               public CreatedListener,
                               public AddedToWorldListener,
                               public RemovedFromWorldListener {
public:
    // Written to a cell that follows its tile's terrain again.
    static constexpr uint8_t NoOverride = 255;

    explicit TerrainSpanPiece(const TerrainSpanPieceConfig* config);

    const TerrainSpanPieceConfig& Config() const noexcept { return *config_; }
    // The Vacant, then the Open cells of the footprint at the location,
    // taken at creation; none without a footprint.
    const std::vector<PackedCell>& PieceCells() const noexcept { return pieceCells_; }

    // Finds the world's cell owner grid, the map and the entity's Health;
    // InvalidOperationError for any of them missing.
    void Created(SimEntity& entity) override;
    // Claims the footprint, forces TerrainType onto the piece cells
    // (ContentError when the tile set has no such type), then kills the
    // stranded.
    void AddedToWorld(SimEntity& entity) override;
    // Gives the cells back and lets the tiles decide their terrain again,
    // then kills the stranded.
    void RemovedFromWorld(SimEntity& entity) override;
    void SetTerrain(uint8_t terrainIndex);
    void KillEntitiesThatCannotStay(SimEntity& entity);

    const std::string& Kind() const override { return config_->PieceKind; }
    const std::vector<CellOffset>& LinkOffsets() const override { return config_->LinkOffsets; }
    // A ground piece is never loose, whatever its neighbours.
    bool IsLoose() const noexcept { return false; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* DemolitionWeapon() const override { return config_->DemolishWeapon.get(); }

    uint8_t TerrainIndex() const;

    const TerrainSpanPieceConfig* config_;
    CellOwnerGrid* grid_ = nullptr;
    GridMap* map_ = nullptr;
    std::vector<PackedCell> pieceCells_;
};

} // namespace Veltor::Common
