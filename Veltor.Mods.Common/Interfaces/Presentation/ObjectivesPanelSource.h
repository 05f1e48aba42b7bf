#pragma once

// A world-entity component that names the panel the objectives tab of the
// match information window shows (none: it offers no such tab).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <optional>
#include <string>

namespace Veltor::Common {

class ObjectivesPanelSource {
public:
    virtual ~ObjectivesPanelSource() = default;
    virtual std::optional<std::string> ObjectivesPanelId() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ObjectivesPanelSource>("ObjectivesPanelSource");
        return info;
    }
};

} // namespace Veltor::Common
