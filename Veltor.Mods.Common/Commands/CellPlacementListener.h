#pragma once

// Told by an entity's cell-set work about its placements: before it spends
// uses on a cell, when the placed entity exists, and when a placement that
// was waiting on its cell is called off.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CellPlacementListener {
public:
    virtual ~CellPlacementListener() = default;
    virtual void PlacementStarting(SimEntity& entity, PackedCell cell) = 0;
    virtual void Placed(SimEntity& entity, SimEntity& placed) = 0;
    virtual void PlacementStopped(SimEntity& entity, PackedCell cell) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CellPlacementListener>("CellPlacementListener");
        return info;
    }
};

} // namespace Veltor::Common
