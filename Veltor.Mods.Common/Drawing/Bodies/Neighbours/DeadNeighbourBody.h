#pragma once

// A body animation that loops a name of the list its dead neighbours call
// for (see DeadNeighbourBodyConfig), recomputed at the end of the frame in
// which it starts or a neighbour of its connection type tells it to. It
// tells its neighbours when it starts and when its own damage state changes
// (a piece that dies or is mended changes what they show).

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBodyConfig.h"

namespace Veltor::Common {

class CellOwnerGrid;

class DeadNeighbourBody : public BodyAnimation {
public:
    DeadNeighbourBody(EntityInitContext& init, const DeadNeighbourBodyConfig& config);

    const DeadNeighbourBodyConfig& TypedConfig() const noexcept { return *typedConfig_; }
    // Null while the world has none.
    CellOwnerGrid* Grid() const noexcept { return grid_; }
    SimEntity& Entity() const noexcept { return *entity_; }

    void StartBody(SimEntity& entity) override;
    using BodyAnimation::OnDamageStateChanged;
    void OnDamageStateChanged(SimEntity& entity) override;
    // Both neighbours, whatever their offsets.
    void NotifyNeighbours(SimEntity& entity);
    // The neighbour's dead-neighbour body of the same connection type
    // updates at the end of the frame.
    void NotifyNeighbour(CellOffset offset);
    // Whether the owner of the neighbour cell reports the dead state.
    bool NeighbourDead(CellOffset offset) const;
    void UpdateSequence(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const DeadNeighbourBodyConfig* typedConfig_;
    CellOwnerGrid* grid_;
    SimEntity* entity_;
};

} // namespace Veltor::Common
