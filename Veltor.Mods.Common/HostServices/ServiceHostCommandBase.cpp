/*
 * Carries a service command from the cursor to a queued action. GetTargetRules offers the
 * targeter, IssueCommand turns a chosen target into a record, and OnCommand checks that record
 * afresh before it queues anything. The settings are pointers into the derived command's
 * configuration, which must therefore outlive the command. NeedsService, supplied by the derived
 * class, decides the cursor, the voice and whether the command has any effect.
 */
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandBase.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/HostServices/AlliedProviderTargeter.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostSearch.h"
#include "Veltor.Mods.Common/Movement/Docking/HostMender.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

namespace Veltor::Common {

const TypeInfo& ServiceHostCommandBase::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ServiceHostCommandBase>("ServiceHostCommandBase")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<FlagObserverSource>();
    return info;
}

// With the force flag up, a click without the modifier is refused even on a valid host; with it
// down, the modifier makes no difference.
bool ServiceHostCommandBase::CanTargetProvider(const SimEntity& target, int32_t modifiers) const {
    if (*forceRequired_ && (modifiers & CommandTargetRule::ForceAltModifier) == 0) return false;
    return IsProviderType(target);
}

bool ServiceHostCommandBase::IsProviderType(const SimEntity& target) const {
    return settings_.HostNames->contains(target.DescriptorName());
}

bool ServiceHostCommandBase::UseEnterCursor(const SimEntity&) const { return NeedsService(); }

// Relies on the search's order, own hosts before others and nearer before farther, and takes the
// first that has a HostMender. A nearer host without one is passed over.
SimEntity* ServiceHostCommandBase::FindHosts(const SimEntity& entity) const {
    for (SimEntity* host : ServiceHostSearch::FindHosts(entity, *settings_.HostNames))
        if (host->GetOrDefault<HostMender>() != nullptr) return host;
    return nullptr;
}

Generator<std::shared_ptr<CommandTargetRule>> ServiceHostCommandBase::GetTargetRules(const SimEntity&) {
    if (Excluded()) co_return;
    // The rule's callbacks capture this component by pointer, so the rule must not be used after
    // the component is gone.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<AlliedProviderTargeter>(
        std::string(commandName_), TargeterPriority, *settings_.Cursor, *settings_.BlockedCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanTargetProvider(target, modifiers); },
        [this](const SimEntity& target) { return UseEnterCursor(target); });
    co_yield rule;
}

// Matches on the command name alone; whether the target is a fitting host is left to OnCommand.
std::optional<CommandRecord> ServiceHostCommandBase::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                                  const CommandTarget& target, bool queued) {
    if (rule.CommandName() != commandName_) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(commandName_), entity.shared_from_this(), target, queued);
}

std::optional<std::string> ServiceHostCommandBase::GetCommandFeedback(const SimEntity&,
                                                                      const CommandRecord& command) const {
    if (command.Name() != commandName_ || !NeedsService()) return std::nullopt;
    return *settings_.Voice;
}

void ServiceHostCommandBase::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != commandName_) return;
    // The kind is settled before TargetEntity is dereferenced below, since a cell target has no
    // entity to give.
    if (command.Target().Kind() != TargetKind::Entity) return;
    if (Excluded()) return;
    SimEntity& host = *command.Target().TargetEntity();
    if (!IsProviderType(host)) return;
    // The targeter offers allied hosts only; a record from elsewhere must
    // not send the entity into another side's host.
    if (host.Owner() == nullptr || !host.Owner()->IsAlliedWith(entity.Owner())) return;
    // Need is judged when the command resolves, not when it was issued, so an entity made whole in
    // the meantime stays where it is.
    if (!NeedsService()) return;
    entity.QueueAction(command.Queued(), std::make_shared<ResupplyAtHostAction>(entity, host, closeEnough_, false));
    IssueCommandFollowUp(entity);
}

// Without a force flag nothing is observed and forceRequired_ keeps its initial false, so the
// modifier is never demanded.
std::vector<FlagObserver> ServiceHostCommandBase::FlagObservers() const {
    std::vector<FlagObserver> observers;
    const std::shared_ptr<const FlagExpression> condition = *settings_.ForceFlag;
    if (condition == nullptr) return observers;
    // The callback shares ownership of the condition and the bool instead of capturing this, so
    // both stay valid for as long as the notifier exists.
    auto update = std::make_shared<const FlagNotifier>(
        [condition, force = forceRequired_](SimEntity&, const StateFlagLevels& levels) {
            *force = condition->Evaluate(levels);
        });
    observers.push_back({std::move(update), condition->FlagNames()});
    return observers;
}

} // namespace Veltor::Common
