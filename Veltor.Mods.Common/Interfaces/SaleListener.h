#pragma once

// Told when the sale of its entity starts (the owner ordered it; a build-up
// animation may still run before the entity goes) and when its entity is
// sold, just before the entity is removed.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class SaleListener {
public:
    virtual ~SaleListener() = default;
    virtual void BeingSold(SimEntity&) {}
    virtual void Sold(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SaleListener>("SaleListener");
        return info;
    }
};

} // namespace Veltor::Common
