#pragma once

// What the two sides of a cargo hold hear while passengers come and go.
// The hold tells the passenger's PassengerObserver components (with the
// passenger first) and then its own entity's PassengerListener components
// (with the hold's entity first) when a passenger enters; the other way
// round when it leaves.
// Boarding and unloading also tell the transport's CargoLoadingNotified
// components just before a passenger is taken in or put out.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

// The passenger's side.
class PassengerObserver {
public:
    virtual ~PassengerObserver() = default;
    virtual void OnEnteredTransport(SimEntity& passenger, SimEntity& transport) = 0;
    virtual void OnLeftTransport(SimEntity& passenger, SimEntity& transport) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerObserver>("PassengerObserver");
        return info;
    }
};

// Components of a transport told as a passenger boards (before the hold
// takes it) and before each passenger is put out.
class CargoLoadingNotified {
public:
    virtual ~CargoLoadingNotified() = default;
    virtual void OnPassengerBoarding(SimEntity& transport, SimEntity& passenger) = 0;
    virtual void OnPassengerUnloading(SimEntity& transport) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CargoLoadingNotified>("CargoLoadingNotified");
        return info;
    }
};

} // namespace Veltor::Common
