#pragma once

// A component that offers prerequisite names to its owner's
// PrerequisiteRegistry while it is active.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <span>
#include <string>

namespace Veltor::Common {

class PrerequisiteProvider {
public:
    virtual ~PrerequisiteProvider() = default;
    // The names offered now; empty while inactive. Valid until the provider
    // changes.
    virtual std::span<const std::string> OfferedNames() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PrerequisiteProvider>("PrerequisiteProvider");
        return info;
    }
};

} // namespace Veltor::Common
