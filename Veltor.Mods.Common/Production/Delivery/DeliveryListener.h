#pragma once

// Components of a producer whose units a carrier brings in: told when a
// carrier is sent for one and when it has arrived (the unit is handed over
// next). A carrier whose producer is gone on arrival arrives unheard.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DeliveryListener {
public:
    virtual ~DeliveryListener() = default;
    virtual void DeliveryDispatched(SimEntity& producer) = 0;
    virtual void DeliveryArrived(SimEntity& producer) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeliveryListener>("DeliveryListener");
        return info;
    }
};

} // namespace Veltor::Common
