#pragma once

// Told when a structure that the entity produced has been placed.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PlacementListener {
public:
    virtual ~PlacementListener() = default;
    virtual void StructurePlaced(SimEntity& producer) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PlacementListener>("PlacementListener");
        return info;
    }
};

} // namespace Veltor::Common
