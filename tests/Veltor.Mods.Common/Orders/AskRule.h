#pragma once

// Asks a target rule about a target with modifier bits given by value, as
// the input modes do: each rule gets a fresh copy that it may rewrite.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <cstdint>
#include <string>

namespace Veltor::Common::Testing {

inline bool AskRule(CommandTargetRule& rule, const SimEntity& subject, const CommandTarget& target, int32_t modifiers,
                    std::string& cursor) {
    return rule.CanTarget(subject, target, modifiers, cursor);
}

} // namespace Veltor::Common::Testing
