#pragma once

// Told when its entity is sold, just before the entity is removed.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SaleListener {
public:
    virtual ~SaleListener() = default;
    virtual void Sold(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SaleListener>("SaleListener");
        return info;
    }
};

} // namespace Veltor::Common
