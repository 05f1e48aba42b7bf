#pragma once

// The component of an entity that carries the settings of an order that
// fights on its way: the two state flags such an order may hold while it
// runs.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ScanOrderFlags {
public:
    virtual ~ScanOrderFlags() = default;
    virtual const std::string& OrderFlag() const = 0;
    virtual const std::string& AlternateOrderFlag() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ScanOrderFlags>("ScanOrderFlags");
        return info;
    }
};

} // namespace Veltor::Common
