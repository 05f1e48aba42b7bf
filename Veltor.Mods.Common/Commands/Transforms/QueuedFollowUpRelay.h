#pragma once

// Runs a QueuedFollowUpRelayConfig. It offers no target rule; its command
// has no target and is only accepted queued, while a footprint action runs.
// Nothing is created or cancelled.

#include "Veltor.Mods.Common/Commands/Transforms/FootprintRelay.h"
#include "Veltor.Mods.Common/Commands/Transforms/QueuedFollowUpRelayConfig.h"

#include <string_view>

namespace Veltor::Common {

class QueuedFollowUpRelay final : public FootprintRelay {
public:
    static constexpr std::string_view TriggerCommand = "FollowUpTrigger";

    explicit QueuedFollowUpRelay(const QueuedFollowUpRelayConfig& config);

    const QueuedFollowUpRelayConfig& RelayConfig() const noexcept { return *config_; }

    // Queued, and the entity's current action is a footprint action.
    static bool CanIssue(const SimEntity& entity, bool queued);
    // The trigger record, without a target.
    static CommandRecord IssueCommand(SimEntity& entity, bool queued);

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    const QueuedFollowUpRelayConfig* config_;
};

} // namespace Veltor::Common
