#pragma once

// What the loading task asks of a carrier's cargo hold: which carrier a
// passenger is on its way to, whether the hold takes it, and the loading
// itself. Carrier components that care hear a passenger as it is loaded.

#include "Veltor.Game/Support/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PassengerLoadTarget {
public:
    virtual ~PassengerLoadTarget() = default;
    // The carrier the passenger was last sent to board; null for none.
    virtual const SimEntity* CarrierRecordedFor(const SimEntity& passenger) const = 0;
    virtual bool CanLoad(const SimEntity& passenger) const = 0;
    virtual void Load(SimEntity& passenger) = 0;
};

class CargoLoadingListener {
public:
    virtual ~CargoLoadingListener() = default;
    virtual void OnLoading(SimEntity& carrier, SimEntity& passenger) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CargoLoadingListener>("CargoLoadingListener");
        return info;
    }
};

} // namespace Veltor::Common
