#pragma once

// A component that scales its entity's periodic cash grants by a percentage
// (100 = unchanged). The grant gathers every such component of its entity,
// in component order, and reads them at the moment it pays.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>
#include <vector>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CashGrantModifier {
public:
    virtual ~CashGrantModifier() = default;
    virtual int32_t GrantPercentage() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CashGrantModifier>("CashGrantModifier");
        return info;
    }
};

// The one selector every grant shares: the modifier's current percentage.
int32_t GrantPercentageOf(const CashGrantModifier& modifier);

// The entity's grant percentages, in component order, read now.
std::vector<int32_t> CashGrantPercentages(const SimEntity& entity);

// The configured amount scaled by every modifier of the entity (each
// percentage / 100, truncated once at the end); OverflowError when the
// product leaves the int32 range.
int32_t ScaleCashGrant(const SimEntity& entity, int32_t amount);

} // namespace Veltor::Common
