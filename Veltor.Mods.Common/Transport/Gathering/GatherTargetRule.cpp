/*
 * Hands the targeting question to an ExploredCellTargeter and, when it accepts, carries that
 * targeter's queued state over into the base rule.
 */
#include "Veltor.Mods.Common/Transport/Gathering/GatherTargetRule.h"

namespace Veltor::Common {

GatherTargetRule::GatherTargetRule(const ExploredCellCommand& command, std::string pointer)
    : CommandTargetRule(std::string(ExploredCellTargeter::Command), ExploredCellTargeter::TargeterPriority,
                        std::move(pointer), false, false),
      targeter_(command) {}

bool GatherTargetRule::CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                                 std::string& pointer) {
    if (!targeter_.CanTarget(subject, target, modifiers, pointer)) return false;
    // Copied only on acceptance, so this call leaves the queued state alone for a refused target.
    SetQueued(targeter_.IsQueued());
    return true;
}

} // namespace Veltor::Common
