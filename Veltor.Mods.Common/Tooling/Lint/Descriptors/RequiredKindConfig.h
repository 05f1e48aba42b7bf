#pragma once

// The configuration every descriptor must carry exactly once. A count
// setting of 0 calls for a CompanionKindConfig that can supply the count.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class RequiredKindConfig {
public:
    virtual ~RequiredKindConfig() = default;
    virtual int32_t RequiredCount() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RequiredKindConfig>("RequiredKindConfig");
        return info;
    }
};

} // namespace Veltor::Common
