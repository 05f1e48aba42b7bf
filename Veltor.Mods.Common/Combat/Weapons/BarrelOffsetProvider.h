#pragma once

// A component that moves every barrel of its entity's weapon mounts by one
// further local offset (a body that crouches or rises, say).

#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class BarrelOffsetProvider {
public:
    virtual ~BarrelOffsetProvider() = default;
    virtual Int3Offset BarrelOffset() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<BarrelOffsetProvider>("BarrelOffsetProvider");
        return info;
    }
};

} // namespace Veltor::Common
