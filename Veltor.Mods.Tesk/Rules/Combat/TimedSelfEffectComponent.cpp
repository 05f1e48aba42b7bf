/*
 * Offers the two commands of the timed self-effect and turns accepted records into queued actions.
 * An order passes through in three steps: GetTargetRules yields the rules, IssueCommand turns the
 * chosen rule into a record, and OnCommand checks that record against the entity's present state
 * before it queues a TimedSelfEffectAction. The steps are tied together by command name alone. The
 * used flag closes the in-place command but leaves the targeted one open.
 */
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectComponent.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/SelfTargetRule.h"
#include "Veltor.Mods.Common/Orders/TargetKindRule.h"
#include "Veltor.Mods.Tesk/Rules/Combat/ReachComponent.h"
#include "Veltor.Mods.Tesk/Rules/Combat/TimedSelfEffectAction.h"

namespace Veltor::Tesk {

Generator<std::shared_ptr<Common::CommandTargetRule>> TimedSelfEffectComponent::CommandTargetRules(const SimEntity&) {
    std::shared_ptr<Common::CommandTargetRule> targeted = std::make_shared<Common::TargetKindRule>(
        TargetTypeSet{std::string(TargetedCommand)}, std::string(TargetedCommand), RulePriority,
        Config().TargetingCursor, true, false);
    co_yield targeted;
    // The flag is read when the caller asks for the second rule, not when the sequence is made.
    if (used_) co_return;
    // The cursor function captures this component, so the rule must not be called after the
    // component is gone.
    std::shared_ptr<Common::CommandTargetRule> inPlace = std::make_shared<Common::SelfTargetRule>(
        std::string(InPlaceCommand), RulePriority, [this] { return Config().TargetingCursor; });
    co_yield inPlace;
}

Generator<std::shared_ptr<Common::CommandTargetRule>>
TimedSelfEffectComponent::GetTargetRules(const SimEntity& entity) {
    // A disabled component yields no rule at all; OnCommand repeats the test for records that
    // arrive after a switch-off.
    if (IsDisabled()) co_return;
    for (const std::shared_ptr<Common::CommandTargetRule>& rule : CommandTargetRules(entity)) {
        std::shared_ptr<Common::CommandTargetRule> held = rule;
        co_yield held;
    }
}

std::optional<CommandRecord> TimedSelfEffectComponent::IssueCommand(SimEntity& entity,
                                                                    const Common::CommandTargetRule& rule,
                                                                    const CommandTarget& target, bool queued) {
    // Only builds the record and changes nothing on the entity. A rule of another issuer matches
    // neither name and gives nullopt.
    if (rule.CommandName() == TargetedCommand)
        return CommandRecord::CreateWithTarget(std::string(TargetedCommand), entity.shared_from_this(), target, queued);
    if (rule.CommandName() == InPlaceCommand)
        return CommandRecord::CreateBasic(std::string(InPlaceCommand), entity.shared_from_this(), queued);
    return std::nullopt;
}

std::optional<std::string> TimedSelfEffectComponent::GetCommandFeedback(const SimEntity&,
                                                                        const CommandRecord& command) const {
    if (command.Name() != TargetedCommand && command.Name() != InPlaceCommand) return std::nullopt;
    return std::string("Attack");
}

void TimedSelfEffectComponent::OnCommand(SimEntity& entity, const CommandRecord& command) {
    // The subject is compared by identity, so a record without a subject is dropped here too.
    if (IsDisabled() || command.Subject().get() != &entity) return;
    // The action needs the entity's reach, and a mover to go to a target.
    if (entity.GetOrDefault<ReachComponent>() == nullptr) return;
    if (command.Name() == TargetedCommand) {
        // The target is judged for the entity's present owner. The mover is asked for only here,
        // since the in-place form goes nowhere.
        if (!command.Target().IsValidFor(entity.Owner()) || entity.GetOrDefault<Common::EntityMover>() == nullptr)
            return;
        entity.QueueAction(command.Queued(), std::make_shared<TimedSelfEffectAction>(entity, *this, command.Target()));
    } else if (command.Name() == InPlaceCommand) {
        // Needed although the rule is withheld once used: a record can be issued before the effect
        // starts and arrive after it.
        if (used_) return;
        entity.QueueAction(command.Queued(), std::make_shared<TimedSelfEffectAction>(entity, *this));
    }
}

const TypeInfo& TimedSelfEffectComponent::StaticType() {
    using C = TimedSelfEffectComponent;
    static const TypeInfo& info = TypeInfo::Describe<C>("TimedSelfEffectComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<Common::CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<SyncedComponent>()
                                      .Property("Used", &C::Used, &C::SetUsed)
                                      .Synced();
    return info;
}

} // namespace Veltor::Tesk
