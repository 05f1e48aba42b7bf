/*
 * Keeps a follow-up command waiting behind a running footprint action. A queued trigger command,
 * built without a target, reaches OnCommand, which looks up the entity's current action and, when
 * that is a TimedEntityAction, queues a CommandTargetAction for the follow-up command on it. The
 * same lookup serves CanIssue, so offering and resolving agree on what counts as a running
 * footprint action. The component keeps no state of its own beyond the pointer to its
 * configuration.
 */
#include "Veltor.Mods.Common/Commands/Transforms/QueuedFollowUpRelay.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Transforms/CommandTargetAction.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

QueuedFollowUpRelayConfig::QueuedFollowUpRelayConfig() : CommandFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> QueuedFollowUpRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<QueuedFollowUpRelay>(*this);
}

const TypeInfo& QueuedFollowUpRelayConfig::StaticType() {
    using C = QueuedFollowUpRelayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("QueuedFollowUpRelayConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Creatable();
    return info;
}

namespace {

// Null both for an idle entity and for one whose current action is of another type. The pointer
// owns nothing and the local hold ends on return, so use it before anything can replace the
// current action.
TimedEntityAction* QueuedFollowUpRelayRunningFootprintAction(const SimEntity& entity) {
    const std::shared_ptr<EntityAction> current = entity.CurrentAction();
    return current != nullptr ? TypeCast<TimedEntityAction>(current.get()) : nullptr;
}

} // namespace

QueuedFollowUpRelay::QueuedFollowUpRelay(const QueuedFollowUpRelayConfig& config)
    : FootprintRelay(&config), config_(&config) {}

bool QueuedFollowUpRelay::CanIssue(const SimEntity& entity, bool queued) {
    return queued && QueuedFollowUpRelayRunningFootprintAction(entity) != nullptr;
}

CommandRecord QueuedFollowUpRelay::IssueCommand(SimEntity& entity, bool queued) {
    return CommandRecord::CreateBasic(std::string(TriggerCommand), entity.shared_from_this(), queued);
}

// The lone co_return makes this a coroutine that ends without yielding, which gives callers an
// empty sequence to walk.
Generator<std::shared_ptr<CommandTargetRule>> QueuedFollowUpRelay::GetTargetRules(const SimEntity&) { co_return; }

std::optional<CommandRecord> QueuedFollowUpRelay::IssueCommand(SimEntity&, const CommandTargetRule&,
                                                               const CommandTarget&, bool) {
    return std::nullopt;
}

std::optional<std::string> QueuedFollowUpRelay::GetCommandFeedback(const SimEntity&,
                                                                   const CommandRecord& command) const {
    if (command.Name() != CommandNames::FollowUp || IsDisabled()) return std::nullopt;
    return config_->CommandFeedback;
}

void QueuedFollowUpRelay::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsOwn(entity, command, TriggerCommand) || !command.Queued()) return;
    // Looked up again rather than taken from CanIssue, because the footprint action may have ended
    // between issuing the command and resolving it; the trigger then has no effect.
    TimedEntityAction* leading = QueuedFollowUpRelayRunningFootprintAction(entity);
    if (leading == nullptr) return;
    // The follow-up goes onto the footprint action itself, so it takes its turn when that action
    // ends. It receives the trigger's target.
    leading->Queue(
        std::make_shared<CommandTargetAction>(std::string(CommandNames::FollowUp), command.Target(), std::nullopt));
    IssueCommandFollowUp(entity);
}

const TypeInfo& QueuedFollowUpRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<QueuedFollowUpRelay>("QueuedFollowUpRelay").Base<FootprintRelay>();
    return info;
}

} // namespace Veltor::Common
