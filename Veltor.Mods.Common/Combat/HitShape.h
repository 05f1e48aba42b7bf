#pragma once

// A component that gives its entity a physical extent for hits; OuterRadius
// bounds its shape in world units.

#include "Veltor.Game/Support/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class HitShape {
public:
    virtual ~HitShape() = default;
    virtual int32_t OuterRadius() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitShape>("HitShape");
        return info;
    }
};

} // namespace Veltor::Common
