#pragma once

// A body animation for pieces that join up with their neighbours: the frame
// of the default sequence (in the damage-state variant) is the mask of the
// sides on which a cell connector of the same type accepts it. The mask is
// recomputed at the tick after the piece was marked dirty; a piece marks
// the connectors around it when it starts and when it leaves the world, so
// both sides agree one tick after a change.

#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/ConnectedBodyConfig.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellConnector.h"

#include <cstdint>

namespace Veltor::Common {

class ConnectedBody : public BodyAnimation, public CellConnector, public RemovedFromWorldListener {
public:
    // The side bits of the mask.
    static constexpr int32_t Above = 1;
    static constexpr int32_t Right = 2;
    static constexpr int32_t Below = 4;
    static constexpr int32_t Left = 8;

    ConnectedBody(EntityInitContext& init, const ConnectedBodyConfig& config);

    const ConnectedBodyConfig& TypedConfig() const noexcept { return *typedConfig_; }
    int32_t Adjacency() const noexcept { return adjacency_; }
    bool Dirty() const noexcept { return dirty_; }
    // The mask held within the sequence's frames.
    int32_t FrameIndex() const;

    // Of the same type from exactly one cell along a row or a column.
    bool CanConnectFrom(const SimEntity& entity, PackedCell cell, std::string_view type,
                        CellOffset& offset) const override;
    void MarkDirty() override { dirty_ = true; }

    // Recomputes the mask when dirty.
    void UpdateAdjacency(SimEntity& entity);
    void Tick(SimEntity& entity) override;
    // The base start, then the mask frames in place of whatever it showed;
    // marks the neighbours and advances the body once at the frame's end.
    void StartBody(SimEntity& entity) override;
    using BodyAnimation::OnDamageStateChanged;
    // The mask frames in the new variant; nothing while disabled.
    void OnDamageStateChanged(SimEntity& entity) override;
    void RemovedFromWorld(SimEntity& entity) override { NotifyNeighbours(entity); }
    // Marks every cell connector on the cells around the entity.
    static void NotifyNeighbours(const SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    void ShowMask(SimEntity& entity);

    const ConnectedBodyConfig* typedConfig_;
    int32_t adjacency_ = 0;
    bool dirty_ = true;
};

} // namespace Veltor::Common
