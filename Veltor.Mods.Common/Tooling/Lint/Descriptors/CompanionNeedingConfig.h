#pragma once

// A configuration that, in mode 0, needs its descriptor's first
// CompanionKindConfig to be able to supply it (CompanionSupplyCheck); other
// modes need nothing.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class CompanionNeedingConfig {
public:
    virtual ~CompanionNeedingConfig() = default;
    virtual int32_t Mode() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CompanionNeedingConfig>("CompanionNeedingConfig");
        return info;
    }
};

} // namespace Veltor::Common
