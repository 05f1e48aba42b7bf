#pragma once

// A target rule for commands an entity gives itself (deploying, unloading
// where it stands): it accepts only the subject itself as an entity target,
// whatever the relation, and takes the cursor from its source each time.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <functional>

namespace Veltor::Common {

class SelfTargetRule final : public CommandTargetRule {
public:
    using CursorSource = std::function<std::string()>;

    // ArgumentNullError for an empty cursor source.
    SelfTargetRule(std::string commandName, int32_t priority, CursorSource cursorSource);

    // False for any target but an entity; otherwise the queue flag and the
    // cursor are set, and the answer is whether the target is the subject.
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    CursorSource cursorSource_;
};

} // namespace Veltor::Common
