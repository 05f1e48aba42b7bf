#pragma once

// A component that scales its entity's ground speed by a percentage (100
// leaves it unchanged).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class SpeedModifierSource {
public:
    virtual ~SpeedModifierSource() = default;
    virtual int32_t SpeedPercentage() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SpeedModifierSource>("SpeedModifierSource");
        return info;
    }
};

} // namespace Veltor::Common
