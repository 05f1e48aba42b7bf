#pragma once

// The base of the warheads that change the map's cells around an impact
// rather than entities: Size gives the ring of cells, its outer radius
// first and, when present, the inner one (negative counts as 0). An impact
// on nothing, or more than AirThreshold above the terrain, touches no cell.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Weapons/WarheadDefinition.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class CellRingImpact : public WarheadDefinition {
public:
    std::vector<int32_t> Size{0, 0};

    // ContentError naming Size when it has no entries.
    void RulesLoaded() override;

    // The ring's cells inside the playable area, nearest rings first and in
    // the grid's table order; empty for a target it does not touch. The
    // map's annulus errors for an outer radius below the inner one or
    // beyond the grid's table. NullReferenceError without a firer or map.
    std::vector<PackedCell> RingCells(const CommandTarget& target, const ImpactArgs& args) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
