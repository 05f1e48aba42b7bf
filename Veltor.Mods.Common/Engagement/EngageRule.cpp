/*
 * Turns an engage command into a queued approach action. GetTargetRules offers the target rule,
 * IssueCommand builds the record for a rule that carries the engage command's name, and OnCommand
 * checks the command again before it queues anything. The reactor found at creation is told
 * whenever the rule is switched on or off, and TakeOver packs the settings that decide how an
 * engagement completes.
 */
#include "Veltor.Mods.Common/Engagement/EngageRule.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Capture/ApproachActionVariant.h"
#include "Veltor.Mods.Common/Engagement/EngageTargetRule.h"
#include "Veltor.Mods.Common/Engagement/RelationEventReactor.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

namespace Veltor::Common {

// The reactor is looked up before the base call, so it is already known should that call enable
// the rule. It stays null on an entity without one, and the two hooks below then do nothing more
// than their base calls.
void EngageRule::OnCreated(SimEntity& entity) {
    reactor_ = entity.GetOrDefault<RelationEventReactor>();
    ConditionalComponent::OnCreated(entity);
}

void EngageRule::OnEnabled(SimEntity& entity) {
    ConditionalComponent::OnEnabled(entity);
    // Follows the base call, so that the stance sets are rebuilt after the base class has handled
    // the change.
    if (reactor_ != nullptr) reactor_->RebuildStanceSets();
}

void EngageRule::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (reactor_ != nullptr) reactor_->RebuildStanceSets();
}

TakeOverSettings EngageRule::TakeOver() const {
    TakeOverSettings settings;
    settings.HealthThresholdPercent = config_.HealthThreshold;
    settings.DamagePercent = config_.SabotageDamagePercent;
    settings.DamageKinds = config_.SabotageDamageKinds;
    settings.Points = config_.CaptureExperience;
    settings.RelationshipMask = static_cast<uint32_t>(config_.ExperienceStances);
    settings.RemoveActor = config_.ConsumeEngager;
    return settings;
}

Generator<std::shared_ptr<CommandTargetRule>> EngageRule::GetTargetRules(const SimEntity&) {
    // A disabled rule yields an empty sequence, so no engage target is offered.
    if (IsDisabled()) co_return;
    co_yield std::make_shared<EngageTargetRule>(*this);
}

std::optional<CommandRecord> EngageRule::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                      const CommandTarget& target, bool queued) {
    if (rule.CommandName() != EngageCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(EngageCommand), entity.shared_from_this(), target, queued);
}

std::optional<std::string> EngageRule::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != EngageCommand) return std::nullopt;
    return config_.CommandFeedback;
}

void EngageRule::OnCommand(SimEntity& entity, const CommandRecord& command) {
    // The disabled state is tested again here, because the rule may have been switched off between
    // the offer of the command and its arrival.
    if (command.Name() != EngageCommand || IsDisabled()) return;
    // A command without a target, or an entity without a capturing component, drops the command
    // before the queue is touched.
    if (command.Target().Kind() == TargetKind::None || entity.GetOrDefault<CapturingComponent>() == nullptr) return;
    // The approach needs a mover; a peer may address the command to any
    // entity, as it may the other target rules' commands.
    if (entity.GetOrDefault<EntityMover>() == nullptr) return;
    entity.QueueAction(command.Queued(),
                       std::make_shared<ApproachActionVariant>(entity, command.Target(), 0, config_.TargetLineColor));
    IssueCommandFollowUp(entity);
}

const TypeInfo& EngageRule::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<EngageRule>("EngageRule")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
