#pragma once

// An object that reports one status flag (an entry shown or hidden, an item
// taken or free); the collection helpers and the rule set's table queries
// test objects of any type against it.

#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor {

class StatusFlagSource {
public:
    virtual ~StatusFlagSource() = default;
    virtual bool StatusFlag() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<StatusFlagSource>("StatusFlagSource");
        return info;
    }

protected:
    StatusFlagSource() = default;
    StatusFlagSource(const StatusFlagSource&) = default;
    StatusFlagSource& operator=(const StatusFlagSource&) = default;
};

} // namespace Veltor
