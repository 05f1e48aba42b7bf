#pragma once

// A configuration that a descriptor may carry several times, each under its
// own name, by which other configurations refer to it (the rule lint checks
// that no two on one descriptor share a name).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class UniquelyNamedConfig {
public:
    virtual ~UniquelyNamedConfig() = default;
    virtual const std::string& UniqueName() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<UniquelyNamedConfig>("UniquelyNamedConfig");
        return info;
    }
};

} // namespace Veltor::Common
