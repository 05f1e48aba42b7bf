#pragma once

// A component of the world entity that keeps which gatherer works which
// cell, so that two do not crowd onto one.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>
#include <string>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ResourceClaimLayer {
public:
    virtual ~ResourceClaimLayer() = default;
    virtual bool CanClaim(const SimEntity& gatherer, PackedCell cell) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ResourceClaimLayer>("ResourceClaimLayer");
        return info;
    }
};

} // namespace Veltor::Common
