#pragma once

// Marks the input mode in which the local player sells structures: while it
// is current, the structures a player may sell show in their tooltips what
// the sale pays back.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class SellingInputMode {
public:
    virtual ~SellingInputMode() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SellingInputMode>("SellingInputMode");
        return info;
    }
};

} // namespace Veltor::Common
