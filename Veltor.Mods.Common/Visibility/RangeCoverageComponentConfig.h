#pragma once

// The settings of a component that makes the cells within a range of its
// entity count for every participant (what they count as is the derived
// component's business). Type says where the range is measured from: 0
// every cell the entity occupies, 1 its centre, 2 the terrain below its
// centre (RangeType). A move farther than MoveThreshold units (below 1: no distance
// test) refreshes the cells even within one cell.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class RangeCoverageComponentConfig : public ConditionalComponentConfig {
public:
    WorldLength MinRange{0};
    WorldLength Range{0};
    // Handed to the cells-in-range query; -1 keeps every cell.
    int32_t MaxHeightDelta = -1;
    int32_t MoveThreshold = 256;
    // Loaded as "Type" (the name Type() is taken by the type description).
    int32_t RangeType = 0;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    RangeCoverageComponentConfig() = default;
};

} // namespace Veltor::Common
