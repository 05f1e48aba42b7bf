#pragma once

// A world service that may claim cells against placement (cells reserved
// by something else); null for a free cell.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PlacementRestriction {
public:
    virtual ~PlacementRestriction() = default;
    virtual const SimEntity* ClaimantAt(PackedCell cell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PlacementRestriction>("PlacementRestriction");
        return info;
    }
};

} // namespace Veltor::Common
