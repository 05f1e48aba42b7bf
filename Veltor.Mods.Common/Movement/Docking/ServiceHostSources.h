#pragma once

// The flyer's components that name the hosts able to serve it: one that
// repairs it, and one that refills its elements (ammunition and the like).
// A host is named by its kind, the name of its descriptor.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <set>
#include <string>

namespace Veltor::Common {

class RepairHostSource {
public:
    virtual ~RepairHostSource() = default;
    virtual const std::set<std::string>& RepairHosts() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RepairHostSource>("RepairHostSource");
        return info;
    }
};

class RefillHostSource {
public:
    virtual ~RefillHostSource() = default;
    virtual const std::set<std::string>& RefillHosts() const = 0;
    // Some refillable element is below its capacity.
    virtual bool AnyElementNotFull() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RefillHostSource>("RefillHostSource");
        return info;
    }
};

} // namespace Veltor::Common
