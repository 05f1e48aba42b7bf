/*
 * Accepts or refuses on the subject alone, through one stored test.
 */
#include "Veltor.Mods.Common/Orders/ImmediateTargeter.h"

#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

ImmediateTargeter::ImmediateTargeter(std::string commandName, int32_t priority, Test test)
    : CommandTargetRule(std::move(commandName), priority, std::string(), true, true), test_(std::move(test)) {
    if (!test_) throw ArgumentNullError("test");
}

bool ImmediateTargeter::CanTarget(const SimEntity& self, const CommandTarget&, int32_t& modifiers, std::string&) {
    if (!test_(self)) return false;
    // Reached only on acceptance; a refusal leaves the queued flag as the previous call set it.
    SetQueued((modifiers & QueueModifier) != 0);
    return true;
}

} // namespace Veltor::Common
