#pragma once

// Loading an entity onto a carrier before either is in the world: the
// cargo is reserved for its carrier, and the carrier takes the cargo
// aboard. CarryingComponent's DeliveryValue is what the carrier's
// drop-off action is given.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CarriableComponent {
public:
    virtual ~CarriableComponent() = default;
    virtual void ReserveFor(SimEntity& cargo, SimEntity& carrier) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CarriableComponent>("CarriableComponent");
        return info;
    }
};

class CarryingComponent {
public:
    virtual ~CarryingComponent() = default;
    virtual void Attach(SimEntity& carrier, SimEntity& cargo) = 0;
    virtual int32_t DeliveryValue() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CarryingComponent>("CarryingComponent");
        return info;
    }
};

} // namespace Veltor::Common
