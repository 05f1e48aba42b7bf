#pragma once

// A configuration that can supply what a descriptor's RequiredKindConfig
// (with count 0) or CompanionNeedingConfig needs. CanSupply answers what it
// supplies for the descriptor; an empty answer means it cannot. The lint
// asks with SupplyQuery and SupplyLimit.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class CompanionKindConfig {
public:
    static constexpr int32_t SupplyQuery = 0;
    static constexpr int32_t SupplyLimit = 254;

    virtual ~CompanionKindConfig() = default;
    virtual std::vector<std::string> CanSupply(const EntityDescriptor& descriptor, int32_t query,
                                               int32_t limit) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CompanionKindConfig>("CompanionKindConfig");
        return info;
    }
};

} // namespace Veltor::Common
