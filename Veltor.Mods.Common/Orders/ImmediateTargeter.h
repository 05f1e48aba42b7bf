#pragma once

// The targeter of a command that needs no target (toggling a mark): it
// takes whatever is under the pointer while its component's test passes,
// and leaves the cursor alone.

#include "Veltor.Mods.Common/Orders/EntityTargeter.h"

#include <functional>
#include <string>

namespace Veltor::Common {

class ImmediateTargeter final : public EntityTargeter {
public:
    using Test = std::function<bool(const SimEntity& self)>;

    // ArgumentNullError for an empty test.
    ImmediateTargeter(std::string commandName, int32_t priority, Test test);

    std::string_view CommandName() const override { return commandName_; }
    int32_t Priority() const override { return priority_; }
    bool CanTarget(const SimEntity& self, const CommandTarget& target, int32_t modifiers, std::string& cursor) override;

private:
    std::string commandName_;
    int32_t priority_;
    Test test_;
};

} // namespace Veltor::Common
