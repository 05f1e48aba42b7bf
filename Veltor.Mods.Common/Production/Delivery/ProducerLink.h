#pragma once

// The component of a delivered unit that remembers which producer it came
// from. Delivering producers hand it the producer as soon as the unit
// exists; what the unit does with it is its own business.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ProducerLink {
public:
    virtual ~ProducerLink() = default;
    virtual void LinkProducer(SimEntity& unit, SimEntity& producer) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ProducerLink>("ProducerLink");
        return info;
    }
};

} // namespace Veltor::Common
