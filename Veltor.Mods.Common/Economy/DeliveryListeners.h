#pragma once

// Components told of a cash delivery by an approaching entity: the
// receiving target's listeners first, then the deliverer's own.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class DeliveryReceivedListener {
public:
    virtual ~DeliveryReceivedListener() = default;
    // amount: what was actually moved (negative: taken).
    virtual void DeliveryReceived(SimEntity& target, SimEntity& deliverer, int32_t amount) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeliveryReceivedListener>("DeliveryReceivedListener");
        return info;
    }
};

class DeliveryMadeListener {
public:
    virtual ~DeliveryMadeListener() = default;
    virtual void DeliveryMade(SimEntity& deliverer, SimEntity& target, int32_t amount) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DeliveryMadeListener>("DeliveryMadeListener");
        return info;
    }
};

} // namespace Veltor::Common
