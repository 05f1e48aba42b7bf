#pragma once

// The rule of a command without a target: whatever the pointer is over, it
// accepts exactly when its component may give the command now, and shows
// the pointer the component names for that (its ready or its blocked one).
// A rule made for the subject alone accepts only the subject itself under
// the pointer: a transport's unload is a click on the transport, and a
// click on open ground stays a move.

#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

// The side of a component that an immediate rule asks.
class ImmediateCommandSource {
public:
    virtual ~ImmediateCommandSource() = default;
    virtual bool MayIssueCommand(const SimEntity& entity, bool queued) const = 0;
    virtual std::string CommandPointer(const SimEntity& entity, bool queued) const = 0;
};

class ImmediateCommandRule final : public CommandTargetRule {
public:
    static constexpr int32_t DefaultPriority = 5;

    // The source must outlive the rule (rules live for one enumeration).
    ImmediateCommandRule(const ImmediateCommandSource& source, std::string commandName,
                         int32_t priority = DefaultPriority, bool onSubjectOnly = false)
        : CommandTargetRule(std::move(commandName), priority, std::string(), true, true), source_(source),
          onSubjectOnly_(onSubjectOnly) {}

    // Any target (only the subject, for a rule on the subject alone):
    // queued from the modifiers, the source's pointer, and the source's
    // may-issue answer.
    bool CanTarget(const SimEntity& subject, const CommandTarget& target, int32_t& modifiers,
                   std::string& pointer) override;

protected:
    bool CanTargetEntity(const SimEntity&, const SimEntity&, int32_t, std::string&) override { return false; }
    bool CanTargetFrozenImage(const SimEntity&, const FrozenImage&, int32_t, std::string&) override { return false; }

private:
    const ImmediateCommandSource& source_;
    bool onSubjectOnly_ = false;
};

} // namespace Veltor::Common
