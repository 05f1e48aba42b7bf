#pragma once

// A component that names the commands its entity takes: an allow list and a
// deny list of command names. AllowDenyAggregate weighs the lists of all of
// an entity's enabled ones together.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <span>
#include <string>

namespace Veltor::Common {

class CommandAllowDenyLists {
public:
    virtual ~CommandAllowDenyLists() = default;
    virtual std::span<const std::string> AllowedCommands() const = 0;
    virtual std::span<const std::string> DeniedCommands() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<CommandAllowDenyLists>("CommandAllowDenyLists");
        return info;
    }
};

} // namespace Veltor::Common
