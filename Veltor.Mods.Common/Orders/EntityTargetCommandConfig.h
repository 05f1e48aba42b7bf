#pragma once

// Marks a component configuration whose component takes the command bar's
// entity-target command: the entity follows the target entity the player
// picks and acts on it (which action is the component's own).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class EntityTargetCommandConfig {
public:
    // The command the bar's targeted mode sends: target the picked entity,
    // the receivers in the command's entity list.
    static constexpr std::string_view CommandName = "GuardTarget";
    static constexpr std::string_view Cursor = "guard";

    virtual ~EntityTargetCommandConfig() = default;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::DescribeInterface<EntityTargetCommandConfig>("EntityTargetCommandConfig");
        return info;
    }
};

} // namespace Veltor::Common
