#pragma once

// Components of a producer that follow the deliveries flown in for it: one
// is on its way, then it has arrived (the item is produced next).

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class EdgeDeliveryListener {
public:
    virtual ~EdgeDeliveryListener() = default;
    virtual void DeliveryComing(SimEntity& producer) = 0;
    virtual void DeliveryArrived(SimEntity& producer) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<EdgeDeliveryListener>("EdgeDeliveryListener");
        return info;
    }
};

} // namespace Veltor::Common
