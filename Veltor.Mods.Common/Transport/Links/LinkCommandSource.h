#pragma once

// What the targeter listing of a link component reads of it: whether it is
// disabled, the command name its own handling compares, the pointer its
// configuration names, the test of its pick rule, and the link targeter it
// builds from its world-level lookup and configuration. As the source of
// the callback rule it also answers whether the command may be given now.

#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class CommandTargetRule;

class LinkCommandSource : public ImmediateCommandSource {
public:
    virtual bool IsDisabled() const = 0;
    virtual std::string_view LinkCommandName() const = 0;
    virtual const std::string& LinkCursor() const = 0;
    // Whether the pick rule takes the entity under the pointer.
    virtual bool AcceptsPickTarget(const SimEntity& target, int32_t modifiers) const = 0;
    virtual std::shared_ptr<CommandTargetRule> MakeLinkTargeter() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<LinkCommandSource>("LinkCommandSource");
        return info;
    }
};

} // namespace Veltor::Common
