#pragma once

// The targeter of a command that needs no target (toggling a mark): it
// takes whatever is under the pointer while its component's test passes,
// and leaves the cursor alone.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class ImmediateTargeter final : public CommandTargetRule {
public:
    using Test = std::function<bool(const SimEntity& self)>;

    // ArgumentNullError for an empty test.
    ImmediateTargeter(std::string commandName, int32_t priority, Test test);

    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t& modifiers,
                   std::string& cursor) override;

private:
    Test test_;
};

} // namespace Veltor::Common
