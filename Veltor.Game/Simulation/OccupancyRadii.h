#pragma once

// The two radius figures a world's occupancy index keeps beside its cells:
// the largest hit-shape radius of every entity it holds, and the largest of
// those that block lines of fire. Area and line queries widen their search
// by them so that no shape reaching into the area is missed.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {

class OccupancyRadii {
public:
    virtual ~OccupancyRadii() = default;
    virtual int32_t LargestEntityRadius() const = 0;
    virtual int32_t LargestBlockerRadius() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OccupancyRadii>("OccupancyRadii");
        return info;
    }
};

} // namespace Veltor
