#pragma once

// A configuration that provides names other descriptors' production may
// require (prerequisites), as the rule lint sees them: the names it would
// offer on the given descriptor.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>
#include <vector>

namespace Veltor {
class EntityDescriptor;
}

namespace Veltor::Common {

class NameProviderConfig {
public:
    virtual ~NameProviderConfig() = default;
    virtual std::vector<std::string> ProvidedNames(const EntityDescriptor& descriptor) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<NameProviderConfig>("NameProviderConfig");
        return info;
    }
};

} // namespace Veltor::Common
