#pragma once

// The placeholder piece of a span (see CellClaimComponentConfig). Its cells
// are claimed when it enters the world and given back when it leaves.
// Demolition leaves it as it is.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Spans/CellClaimComponentConfig.h"
#include "Veltor.Mods.Common/Spans/SpanPiece.h"

namespace Veltor::Common {

class CellOwnerGrid;

class CellClaimComponent final : public Object,
                                 public SpanPiece,
                                 public CreatedListener,
                                 public AddedToWorldListener,
                                 public RemovedFromWorldListener {
public:
    explicit CellClaimComponent(const CellClaimComponentConfig* config);

    const CellClaimComponentConfig& Config() const noexcept { return *config_; }

    void Created(SimEntity& entity) override;
    void AddedToWorld(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override;

    // Queues the replacement for the end of the frame when a replacement
    // type is set; the repairer plays no part.
    void Repair(SimEntity* repairer) override;
    void Demolish(SimEntity*, DamageKindSet) override {}
    const std::string& Kind() const override { return config_->PieceKind; }
    int32_t DamageState() const override { return config_->FixedDamageState; }
    bool IsInWorld() const override;
    const std::vector<CellOffset>& LinkOffsets() const override { return config_->LinkOffsets; }
    PackedCell Location() const override;

    // Destroys the entity and creates one of ReplacementType at its
    // location for its owner.
    void ReplaceEntity(SimulationWorld& world);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const CellClaimComponentConfig* config_;
    SimEntity* entity_ = nullptr;
    CellOwnerGrid* grid_ = nullptr;
};

} // namespace Veltor::Common
