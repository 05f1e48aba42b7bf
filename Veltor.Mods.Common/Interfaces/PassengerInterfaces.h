#pragma once

// What a carrier and its passengers tell each other: the carrier's
// components hear when a passenger boards or leaves, and a passenger's
// positioning lets the carrier put it where it acts from (a firing port,
// say) while it rides along.

#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PassengerListener {
public:
    virtual ~PassengerListener() = default;
    virtual void OnPassengerEntered(SimEntity& entity, SimEntity& passenger) = 0;
    virtual void OnPassengerExited(SimEntity& entity, SimEntity& passenger) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerListener>("PassengerListener");
        return info;
    }
};

class PassengerPlacement {
public:
    virtual ~PassengerPlacement() = default;
    virtual void PlaceAt(Int3Position position) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerPlacement>("PassengerPlacement");
        return info;
    }
};

} // namespace Veltor::Common
