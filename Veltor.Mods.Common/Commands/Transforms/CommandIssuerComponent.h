#pragma once

// The common pattern of a component that issues one command: it offers one
// target rule for it (an entity rule, or an immediate rule for a command
// without a target), builds its records, answers its feedback, and carries
// the command out behind the entity's footprint action:
//   - an unqueued command drops what waits behind a running footprint
//     action (or replaces the current action with a new footprint action),
//   - a queued one goes behind everything already waiting.
// Derived components give the command name and the target kind it needs,
// add their own target test, and choose among the handler forms below.
//
// Records come from peers: a record that does not fit (another name,
// another target kind, a target entity that is gone, dead or disposed, a
// subject that is not the entity) is ignored and never raises; the queued
// flag, the int value and the text are only data.

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Components/ComponentInterfaces.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandIssuerConfig.h"
#include "Veltor.Mods.Common/Orders/CommandIssuer.h"
#include "Veltor.Mods.Common/Orders/ImmediateCommandRule.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Veltor {
class EntityAction;
}

namespace Veltor::Common {

class FootprintActionProvider;

class CommandIssuerComponent : public ConditionalComponent,
                               public CommandIssuer,
                               public CommandReceiver,
                               public ImmediateCommandSource {
public:
    const std::string& CommandName() const noexcept { return commandName_; }
    // Entity, terrain, or none for a command without a target.
    TargetKind NeededKind() const noexcept { return neededKind_; }
    const CommandIssuerConfig& IssuerConfig() const noexcept { return *config_; }
    // The footprint providers found when the entity was created.
    const std::vector<FootprintActionProvider*>& FootprintProviders() const noexcept { return providers_; }

    // One rule while enabled: a CheckedEntityTargetRule over AcceptsTarget
    // (pointer check: MayIssueCommand) for an entity command, an
    // ImmediateCommandRule for a command without a target, nothing for the
    // other kinds (their components offer their own rules).
    Generator<std::shared_ptr<CommandTargetRule>> GetTargetRules(const SimEntity& entity) override;
    // The own rule's record: with the target, or without one for a command
    // without a target; none for another rule.
    std::optional<CommandRecord> IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                              const CommandTarget& target, bool queued) override;
    // The configured feedback for the own command.
    std::optional<std::string> GetCommandFeedback(const SimEntity& entity, const CommandRecord& command) const override;
    // The common form: Fits, then QueueBehindFootprintAction.
    void OnCommand(SimEntity& entity, const CommandRecord& command) override;
    void ReceiveCommand(SimEntity& entity, const CommandRecord& command) override { OnCommand(entity, command); }

    // ImmediateCommandSource: enabled; the pointer or the blocked pointer.
    bool MayIssueCommand(const SimEntity& entity, bool queued) const override;
    std::string CommandPointer(const SimEntity& entity, bool queued) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    // NullReferenceError for a null configuration.
    CommandIssuerComponent(const CommandIssuerConfig* config, std::string commandName, TargetKind neededKind);

    // Collects the footprint providers; overrides call it first.
    void OnCreated(SimEntity& entity) override;

    // The component's own test of a target of the needed kind.
    virtual bool AcceptsTarget(const SimEntity& entity, const CommandTarget& target) const;
    // Enabled, the record is the entity's, its name is `name` and its target
    // is a live one of the needed kind that AcceptsTarget accepts.
    bool Fits(const SimEntity& entity, const CommandRecord& command, std::string_view name) const;
    bool Fits(const SimEntity& entity, const CommandRecord& command) const {
        return Fits(entity, command, commandName_);
    }

    // The handler forms. Each calls IssueCommandFollowUp when it queued.
    // Behind the running footprint action, or a new one of the first
    // enabled, idle provider; nothing without either.
    bool QueueBehindFootprintAction(SimEntity& entity, const CommandRecord& command);
    // Only a queued command, and only behind a running footprint action: a
    // waiting command of the given name, without a line.
    static bool QueueBehindRunningFootprintAction(SimEntity& entity, const CommandRecord& command,
                                                  std::string_view waitingName);
    // The component's own action, queued as the command says.
    static void QueueOwnAction(SimEntity& entity, const CommandRecord& command, std::shared_ptr<EntityAction> action);
    // A command without a target: at once when not queued (and no action
    // is demanded), else a small action that takes the step when reached.
    static void ActNowOrQueue(SimEntity& entity, const CommandRecord& command, bool demandsAction,
                              std::function<void(SimEntity&)> step);

private:
    const CommandIssuerConfig* config_;
    std::string commandName_;
    TargetKind neededKind_;
    std::vector<FootprintActionProvider*> providers_;
};

} // namespace Veltor::Common
