#pragma once

// A component that allows or denies its entity kinds of command (a unit
// that may not be moved while deployed, one that only accepts a few).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class CommandKindRestriction {
public:
    virtual ~CommandKindRestriction() = default;
    virtual bool AllowsCommandKind(std::string_view kind) const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandKindRestriction>("CommandKindRestriction");
        return info;
    }
};

} // namespace Veltor::Common
