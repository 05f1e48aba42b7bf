#pragma once

// The gather command's target rule for the input modes: terrain only,
// never with the force modifier, an explored cell with a resource that the
// gatherer takes; queued with the queue modifier. It asks the gatherer's
// explored-cell targeter, so the command and its test stay one.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"
#include "Veltor.Mods.Common/Orders/ExploredCellTargeter.h"

namespace Veltor::Common {

class GatherTargetRule final : public CommandTargetRule {
public:
    // The command must outlive the rule.
    GatherTargetRule(const ExploredCellCommand& command, std::string pointer);

    bool TargetsEntities() const override { return false; }
    bool TargetsTerrain() const override { return true; }
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    ExploredCellTargeter targeter_;
};

} // namespace Veltor::Common
