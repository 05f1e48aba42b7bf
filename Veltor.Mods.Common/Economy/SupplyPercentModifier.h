#pragma once

// Scales an entity's supply contribution; 100 leaves it unchanged. The
// contribution asks each of its entity's modifiers, in component order.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class SupplyPercentModifier {
public:
    virtual ~SupplyPercentModifier() = default;
    virtual int32_t Percentage() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SupplyPercentModifier>("SupplyPercentModifier");
        return info;
    }
};

} // namespace Veltor::Common
