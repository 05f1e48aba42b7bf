#pragma once

// The world's custom movement layer that raised span pieces open up: the
// cells added here become usable for the movers of that layer, until they
// are removed again. A world component implements it.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <span>

namespace Veltor::Common {

class CustomLayerCells {
public:
    virtual ~CustomLayerCells() = default;
    virtual void AddCells(std::span<const PackedCell> cells) = 0;
    virtual void RemoveCells(std::span<const PackedCell> cells) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CustomLayerCells>("CustomLayerCells");
        return info;
    }
};

} // namespace Veltor::Common
