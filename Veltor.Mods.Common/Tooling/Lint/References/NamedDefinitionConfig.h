#pragma once

// A world configuration that defines one named definition, which fields
// with a NamedDefinitionReferenceMarker refer to.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class NamedDefinitionConfig {
public:
    virtual ~NamedDefinitionConfig() = default;
    virtual std::string Name() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<NamedDefinitionConfig>("NamedDefinitionConfig");
        return info;
    }
};

} // namespace Veltor::Common
