#pragma once

// A body configuration that joins up with neighbours of one connection type;
// previews ask the configurations of the kinds previewed around them.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class ConnectionTypeSource {
public:
    virtual ~ConnectionTypeSource() = default;
    virtual const std::string& ConnectionTypeOf() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ConnectionTypeSource>("ConnectionTypeSource");
        return info;
    }
};

} // namespace Veltor::Common
