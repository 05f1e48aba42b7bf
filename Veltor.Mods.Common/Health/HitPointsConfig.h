#pragma once

// The health configuration of an entity descriptor, as damage warheads see
// it: only a descriptor that has one can be damaged.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class HitPointsConfig {
public:
    virtual ~HitPointsConfig() = default;
    virtual int32_t HitPoints() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HitPointsConfig>("HitPointsConfig");
        return info;
    }
};

} // namespace Veltor::Common
