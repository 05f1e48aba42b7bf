#pragma once

// The targeter of the area command's start: a terrain cell inside the map,
// with the force modifier held. The queue modifier queues the command; the
// pointer is the command's target cursor.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <string>

namespace Veltor::Common {

class CellTargetRule final : public CommandTargetRule {
public:
    CellTargetRule(std::string commandName, int32_t priority, std::string cursor);

    bool TargetsEntities() const override { return false; }
    bool TargetsTerrain() const override { return true; }
    // Always true: the rule stands for a targeting mode of its own.
    bool IsTargetMode() const noexcept { return true; }

    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

private:
    std::string cursor_;
};

} // namespace Veltor::Common
