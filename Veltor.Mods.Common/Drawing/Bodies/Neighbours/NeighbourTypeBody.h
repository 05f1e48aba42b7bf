#pragma once

// A body animation that loops a name of the list its neighbours' kinds call
// for (see NeighbourTypeBodyConfig), chosen at the end of the frame in
// which it starts; it tells no neighbour.

#include "Veltor.Mods.Common/Drawing/Bodies/BodyAnimation.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBodyConfig.h"

namespace Veltor::Common {

class CellOwnerGrid;

class NeighbourTypeBody : public BodyAnimation {
public:
    NeighbourTypeBody(EntityInitContext& init, const NeighbourTypeBodyConfig& config);

    const NeighbourTypeBodyConfig& TypedConfig() const noexcept { return *typedConfig_; }
    // Null while the world has none.
    CellOwnerGrid* Grid() const noexcept { return grid_; }

    void StartBody(SimEntity& entity) override;
    bool NeighbourMatches(const SimEntity& entity, CellOffset offset) const;
    void UpdateSequence(SimEntity& entity);

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const NeighbourTypeBodyConfig* typedConfig_;
    CellOwnerGrid* grid_;
};

} // namespace Veltor::Common
