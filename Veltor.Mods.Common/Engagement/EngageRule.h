#pragma once

// Lets its entity engage others through the entity's RelationEventReactor:
// offers the engage target rule and command, which queue the take-over
// approach with the rule's target line. Enabling or disabling the rule
// rebuilds the reactor's stance sets at once.

#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Engagement/EngageRuleConfig.h"
#include "Veltor.Mods.Common/Interfaces/CaptureInterfaces.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"

#include <string_view>

namespace Veltor::Common {

class RelationEventReactor;

class EngageRule final : public ConditionalComponent, public CommandIssuer, public CommandReceiver {
public:
    static constexpr std::string_view EngageCommand = "Engage";
    static constexpr int32_t EngagePriority = 6;

    explicit EngageRule(const EngageRuleConfig& config) : ConditionalComponent(&config), config_(config) {}

    const EngageRuleConfig& Settings() const noexcept { return config_; }
    RelationEventReactor* Reactor() const noexcept { return reactor_; }
    // How the take-over approach completes an engagement under this rule.
    TakeOverSettings TakeOver() const;

    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    void OnCreated(SimEntity& entity) override;
    void OnEnabled(SimEntity& entity) override;
    void OnDisabled(SimEntity& entity) override;

private:
    const EngageRuleConfig& config_;
    RelationEventReactor* reactor_ = nullptr;
};

} // namespace Veltor::Common
