#pragma once

// A configuration with two extents that must each cover at least one unit
// of the content's grid (GridExtentCheck); none where it has no such extent.

#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Tooling/Lint/Descriptors/ScaledExtent.h"

#include <optional>

namespace Veltor::Common {

class ExtentConfig {
public:
    virtual ~ExtentConfig() = default;
    virtual std::optional<ScaledExtent> First() const = 0;
    virtual std::optional<ScaledExtent> Second() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ExtentConfig>("ExtentConfig");
        return info;
    }
};

} // namespace Veltor::Common
