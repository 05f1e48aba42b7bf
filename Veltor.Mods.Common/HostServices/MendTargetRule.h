#pragma once

// The target rule of the mend command: an entity or frozen image the
// command accepts, of an owner in a valid relation; an undamaged one is
// still taken but shows the intact cursor.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

class MendCommand;

class MendTargetRule final : public CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 6;

    // The command must outlive the rule.
    explicit MendTargetRule(const MendCommand& command);

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image, int32_t modifiers,
                              std::string& pointer) override;

private:
    const MendCommand* command_;
};

} // namespace Veltor::Common
