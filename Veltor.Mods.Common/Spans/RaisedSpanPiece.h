#pragma once

// The piece of an elevated span (see RaisedSpanPieceConfig).

#include "Veltor.Game/Simulation/EntityListeners.h"
#include "Veltor.Game/Support/Object.h"
#include "Veltor.Mods.Common/Spans/RaisedSpanPieceConfig.h"
#include "Veltor.Mods.Common/Spans/SpanPiece.h"

#include <vector>

namespace Veltor::Common {

class CellOwnerGrid;
class CustomLayerCells;
class Health;

class RaisedSpanPiece final : public Object,
                              public SpanPiece,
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

    // Heals the piece fully, modifiers ignored.
    void Repair(SimEntity* repairer) override;
    // At the end of the frame, unless the piece is dead: detonates the
    // weapon at it, then kills it.
    void Demolish(SimEntity* attacker, DamageKindSet kinds) override;
    const std::string& Kind() const override { return config_->PieceKind; }
    int32_t DamageState() const override;
    bool IsInWorld() const override;
    const std::vector<CellOffset>& LinkOffsets() const override { return config_->LinkOffsets; }
    PackedCell Location() const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const RaisedSpanPieceConfig* config_;
    SimEntity* entity_ = nullptr;
    CellOwnerGrid* grid_ = nullptr;
    CustomLayerCells* layer_ = nullptr;
    std::vector<PackedCell> pieceCells_;
    Health* health_ = nullptr;
};

} // namespace Veltor::Common
