#pragma once

// The piece of an elevated span (see RaisedSpanPieceConfig).

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Spans/HealthSpanPiece.h"

#include <vector>

namespace Veltor::Common {

class CellOwnerGrid;
class CustomLayerCells;

class RaisedSpanPiece final : public HealthSpanPiece,
                              public CreatedListener,
                              public AddedToWorldListener,
                              public RemovedFromWorldListener {
public:
    explicit RaisedSpanPiece(const RaisedSpanPieceConfig* config);

    const RaisedSpanPieceConfig& Config() const noexcept { return *config_; }
    // The location plus each offset, computed at creation.
    const std::vector<PackedCell>& PieceCells() const noexcept { return pieceCells_; }

    // Finds the world's cell owner grid and custom layer and the entity's
    // Health; InvalidOperationError for any of them missing.
    void Created(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;
    // Kills whoever stands on the raised cells over the piece cells and
    // cannot stay there.
    void KillEntitiesThatCannotStay(SimEntity& entity);

    const std::string& Kind() const override { return config_->PieceKind; }
    const std::vector<CellOffset>& LinkOffsets() const override { return config_->LinkOffsets; }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const WeaponDefinition* DemolitionWeapon() const override { return config_->PieceWeapon.get(); }

    const RaisedSpanPieceConfig* config_;
    CellOwnerGrid* grid_ = nullptr;
    CustomLayerCells* layer_ = nullptr;
    std::vector<PackedCell> pieceCells_;
};

} // namespace Veltor::Common
