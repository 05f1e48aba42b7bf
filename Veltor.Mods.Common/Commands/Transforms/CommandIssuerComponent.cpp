/*
 * Turns a single configured command into target rules, records and queued work for an entity. A
 * rule from GetTargetRules comes back to IssueCommand, which builds the record; when that record
 * arrives, OnCommand tests it with Fits and queues it behind the footprint action. The providers
 * collected in OnCreated are what that queueing step chooses from, so creation must come before
 * the first command. The remaining handler forms are for derived components whose commands need
 * another kind of queueing.
 */
#include "Veltor.Mods.Common/Commands/Transforms/CommandIssuerComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityAction.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/WaitForAction.h"

namespace Veltor::Common {

namespace {

// Runs inside the base class initializer, so a null configuration throws before the base
// constructor or any member receives it.
const CommandIssuerConfig* Checked(const CommandIssuerConfig* config) {
    if (config == nullptr) throw NullReferenceError("A command-issuing component needs its configuration.");
    return config;
}

// A target that still stands for what it named: entity targets lapse once
// their entity left the world, died, changed hands or is being disposed.
bool IsLive(const CommandTarget& target, TargetKind needed) {
    // The kind is compared first, so the entity or frozen image is read only from a target that
    // holds one.
    if (target.Kind() != needed) return false;
    if (needed == TargetKind::Entity) return !target.TargetEntity()->Disposed();
    if (needed == TargetKind::FrozenImage) return target.TargetFrozenImage() != nullptr;
    // Terrain targets and commands without a target name no object that could lapse, so a matching
    // kind is enough.
    return true;
}

// Looks at the current action only, not at what waits behind it. The result is a plain pointer
// that stays valid only as long as something else, such as the entity, keeps the action alive.
TimedEntityAction* RunningFootprintAction(const SimEntity& entity) {
    std::shared_ptr<EntityAction> current = entity.CurrentAction();
    return current != nullptr ? TypeCast<TimedEntityAction>(current.get()) : nullptr;
}

} // namespace

CommandIssuerComponent::CommandIssuerComponent(const CommandIssuerConfig* config, std::string commandName,
                                               TargetKind neededKind)
    : ConditionalComponent(Checked(config)), config_(config), commandName_(std::move(commandName)),
      neededKind_(neededKind) {}

void CommandIssuerComponent::OnCreated(SimEntity& entity) {
    ConditionalComponent::OnCreated(entity);
    // Clearing first keeps a repeated call from listing a provider twice.
    providers_.clear();
    for (FootprintActionProvider& provider : entity.All<FootprintActionProvider>()) providers_.push_back(&provider);
}

// The body runs only as the sequence is read, so the disabled state is tested at that time and the
// entity must still exist then.
Generator<std::shared_ptr<CommandTargetRule>> CommandIssuerComponent::GetTargetRules(const SimEntity& entity) {
    if (IsDisabled()) co_return;
    if (neededKind_ == TargetKind::Entity) {
        // The rule's callbacks hold this component and the subject as plain pointers; the rule
        // must not be asked anything after either is gone.
        const SimEntity* subject = &entity;
        std::shared_ptr<CommandTargetRule> rule = std::make_shared<CheckedEntityTargetRule>(
            commandName_, config_->RulePriority, config_->Pointer, config_->BlockedPointer,
            [this, subject](const SimEntity& target, int32_t) {
                return AcceptsTarget(
                    *subject, CommandTarget::Entity(std::const_pointer_cast<SimEntity>(target.shared_from_this())));
            },
            [this, subject](const SimEntity&) { return MayIssueCommand(*subject, false); });
        // Terrain and frozen image kinds match neither branch and yield an empty sequence.
        co_yield rule;
    } else if (neededKind_ == TargetKind::None) {
        std::shared_ptr<CommandTargetRule> rule =
            std::make_shared<ImmediateCommandRule>(*this, commandName_, config_->RulePriority);
        co_yield rule;
    }
}

std::optional<CommandRecord> CommandIssuerComponent::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                                  const CommandTarget& target, bool queued) {
    // Rules are matched by command name, not by identity, so another rule object with the same
    // name is accepted too.
    if (rule.CommandName() != commandName_) return std::nullopt;
    // The target passed in is dropped here; the record carries none, which is what IsLive expects
    // for this kind.
    if (neededKind_ == TargetKind::None)
        return CommandRecord::CreateBasic(commandName_, entity.shared_from_this(), queued);
    return CommandRecord::CreateWithTarget(commandName_, entity.shared_from_this(), target, queued);
}

std::optional<std::string> CommandIssuerComponent::GetCommandFeedback(const SimEntity&,
                                                                      const CommandRecord& command) const {
    if (command.Name() != commandName_) return std::nullopt;
    return config_->CommandFeedback;
}

// Both arguments are ignored here. An override also changes the pointer, because CommandPointer
// and the entity rule's pointer check ask this method.
bool CommandIssuerComponent::MayIssueCommand(const SimEntity&, bool) const { return !IsDisabled(); }

std::string CommandIssuerComponent::CommandPointer(const SimEntity& entity, bool queued) const {
    return MayIssueCommand(entity, queued) ? config_->Pointer : config_->BlockedPointer;
}

bool CommandIssuerComponent::AcceptsTarget(const SimEntity&, const CommandTarget&) const { return true; }

bool CommandIssuerComponent::Fits(const SimEntity& entity, const CommandRecord& command, std::string_view name) const {
    if (IsDisabled() || command.Name() != name) return false;
    if (command.Subject().get() != &entity) return false;
    // IsLive must pass first: overrides of AcceptsTarget may then rely on a target of the needed
    // kind and need not test for it again.
    return IsLive(command.Target(), neededKind_) && AcceptsTarget(entity, command.Target());
}

void CommandIssuerComponent::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!Fits(entity, command)) return;
    QueueBehindFootprintAction(entity, command);
}

bool CommandIssuerComponent::QueueBehindFootprintAction(SimEntity& entity, const CommandRecord& command) {
    // The qualification is needed because the member of the same name hides the free function, and
    // the member does not take these four arguments.
    return Common::QueueBehindFootprintAction(entity, providers_, command, config_->TargetLineColor);
}

bool CommandIssuerComponent::QueueBehindRunningFootprintAction(SimEntity& entity, const CommandRecord& command,
                                                               std::string_view waitingName) {
    // False means nothing was queued, for an unqueued command as well as for one with no running
    // footprint action, so the caller can fall back to another form.
    if (!command.Queued()) return false;
    TimedEntityAction* leading = RunningFootprintAction(entity);
    if (leading == nullptr) return false;
    // The action gets its own copy of the name, since the view may not outlive this call. The
    // empty colour is what suppresses the target line.
    leading->Queue(std::make_shared<CommandTargetAction>(std::string(waitingName), command.Target(), std::nullopt));
    IssueCommandFollowUp(entity);
    return true;
}

void CommandIssuerComponent::QueueOwnAction(SimEntity& entity, const CommandRecord& command,
                                            std::shared_ptr<EntityAction> action) {
    // A null action or an entity that is not yet initialized drops the command without a
    // follow-up.
    if (action == nullptr || !entity.Initialized()) return;
    entity.QueueAction(command.Queued(), std::move(action));
    IssueCommandFollowUp(entity);
}

void CommandIssuerComponent::ActNowOrQueue(SimEntity& entity, const CommandRecord& command, bool demandsAction,
                                           std::function<void(SimEntity&)> step) {
    // With queued false and demandsAction false the step runs inside this call, with no action and
    // no follow-up. If either is true the step goes into an action; with only demandsAction true,
    // that action is still queued as an unqueued command.
    if (!command.Queued() && !demandsAction) {
        step(entity);
        return;
    }
    // The step is moved into the action because it runs after this call has returned. Returning
    // true ends the wait, so the step is taken once.
    QueueOwnAction(entity, command, std::make_shared<WaitForAction>([step = std::move(step)](SimEntity& e) {
                       step(e);
                       return true;
                   }));
}

const TypeInfo& CommandIssuerComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CommandIssuerComponent>("CommandIssuerComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
