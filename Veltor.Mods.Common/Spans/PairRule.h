#pragma once

// The target rule of the command that repairs spans through their repair
// posts or their repair sequencer. Without the force modifier a post's span
// must be down, and so must a sequencer's when its RepairOnlyWhenDown is
// set; with it, any span will do. The rule shows its own pointer for a span
// whose repair can start at once, and the second pointer for one that is
// whole, is being repaired already or (for a post) ends at a chain end. The
// force-alt modifier refuses every target, and so does an entity that is
// neither post nor sequencer.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

#include <string>

namespace Veltor::Common {

class PairRule final : public CommandTargetRule {
public:
    static constexpr int32_t RulePriority = 6;

    PairRule(std::string commandName, std::string pointer, std::string secondPointer)
        : CommandTargetRule(std::move(commandName), RulePriority, std::move(pointer), true, true),
          secondPointer_(std::move(secondPointer)) {}

    const std::string& SecondPointer() const noexcept { return secondPointer_; }

protected:
    bool CanTargetEntity(const SimEntity& subject, const SimEntity& target, int32_t modifiers,
                         std::string& pointer) override;
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    std::string secondPointer_;
};

} // namespace Veltor::Common
