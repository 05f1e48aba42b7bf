#pragma once

// What a carrier and its passengers hear as passengers come and go. Every
// component of the named entity that implements a notice is told, in
// component order. Loading tells the passenger (PassengerEnteredNotice)
// before the carrier (CarrierLoadedNotice); unloading tells the carrier
// (CarrierUnloadedNotice) before the passenger (PassengerExitedNotice). A
// passenger that got out of a carrier that was killed hears
// PassengerEjectedNotice.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Yarv2 {

class PassengerEnteredNotice {
public:
    virtual ~PassengerEnteredNotice() = default;
    virtual void OnEntered(SimEntity& passenger, SimEntity& carrier) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerEnteredNotice>("PassengerEnteredNotice");
        return info;
    }
};

class CarrierLoadedNotice {
public:
    virtual ~CarrierLoadedNotice() = default;
    virtual void OnPassengerEntered(SimEntity& carrier, SimEntity& passenger) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CarrierLoadedNotice>("CarrierLoadedNotice");
        return info;
    }
};

class CarrierUnloadedNotice {
public:
    virtual ~CarrierUnloadedNotice() = default;
    virtual void OnPassengerLeft(SimEntity& carrier, SimEntity& passenger) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CarrierUnloadedNotice>("CarrierUnloadedNotice");
        return info;
    }
};

class PassengerExitedNotice {
public:
    virtual ~PassengerExitedNotice() = default;
    virtual void OnExited(SimEntity& passenger, SimEntity& carrier) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerExitedNotice>("PassengerExitedNotice");
        return info;
    }
};

class PassengerEjectedNotice {
public:
    virtual ~PassengerEjectedNotice() = default;
    virtual void OnEjected(SimEntity& passenger) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PassengerEjectedNotice>("PassengerEjectedNotice");
        return info;
    }
};

} // namespace Veltor::Yarv2
