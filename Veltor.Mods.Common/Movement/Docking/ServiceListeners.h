#pragma once

// Told when an entity's service at a host ends: the serviced entity's
// listeners first, then the host's.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class ServiceListener {
public:
    virtual ~ServiceListener() = default;
    virtual void OnServiced(SimEntity& entity, SimEntity& host) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ServiceListener>("ServiceListener");
        return info;
    }
};

class HostServiceListener {
public:
    virtual ~HostServiceListener() = default;
    virtual void OnServicedEntity(SimEntity& host, SimEntity& entity) = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<HostServiceListener>("HostServiceListener");
        return info;
    }
};

} // namespace Veltor::Common
