/*
 * Relays a command towards targets whose descriptor name is on a configured list, provided the
 * entity itself is damaged. The health component is found once at creation, and its damage state
 * is read afresh whenever CanAct is asked. Targeting, feedback and execution all go through
 * CanAct, so a repair between them stops the relay.
 */
#include "Veltor.Mods.Common/Commands/Transforms/NamedTargetRelay.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Health/Health.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

std::unique_ptr<Object> NamedTargetRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<NamedTargetRelay>(*this);
}

const TypeInfo& NamedTargetRelayConfig::StaticType() {
    using C = NamedTargetRelayConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("NamedTargetRelayConfig")
                                      .Base<FootprintRelayConfig>()
                                      .Field("AcceptedTargetNames", &C::AcceptedTargetNames)
                                      .Creatable();
    return info;
}

NamedTargetRelay::NamedTargetRelay(const NamedTargetRelayConfig& config) : FootprintRelay(&config), config_(&config) {}

void NamedTargetRelay::OnCreated(SimEntity& entity) {
    // The pointer is kept for later CanAct calls and set before the base hook runs. It may be
    // null, in which case the entity can never act.
    health_ = entity.GetOrDefault<Health>();
    FootprintRelay::OnCreated(entity);
}

bool NamedTargetRelay::CanAct() const {
    // The null test must precede the DamageState call. The comparison is strict, so a state equal
    // to Intact fails and only higher values pass.
    return FootprintRelay::CanAct() && health_ != nullptr &&
           health_->DamageState() > static_cast<int32_t>(DamageState::Intact);
}

bool NamedTargetRelay::IsListed(const SimEntity& target) const {
    // The match is exact, including letter case, so a list holding "depot" does not accept
    // "Depot". An empty list accepts no target.
    return config_->AcceptedTargetNames.contains(target.DescriptorName());
}

bool NamedTargetRelay::CanTarget(const SimEntity& target, int32_t modifiers) const {
    return ForceAllows(config_->ForceOnly, modifiers) && IsListed(target);
}

Generator<std::shared_ptr<CommandTargetRule>> NamedTargetRelay::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    // The first callback judges the target and the modifiers; the second ignores the target and
    // asks only about this entity. Both capture this, so the rule depends on the relay staying
    // alive.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<CheckedEntityTargetRule>(
        std::string(CommandNames::NamedTarget), RulePriority, config_->TargetCursor, config_->BlockedTargetCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanTarget(target, modifiers); },
        [this](const SimEntity&) { return CanAct(); });
    co_yield rule;
}

std::optional<CommandRecord> NamedTargetRelay::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                            const CommandTarget& target, bool queued) {
    if (rule.CommandName() != CommandNames::NamedTarget) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(CommandNames::NamedTarget), entity.shared_from_this(), target,
                                           queued);
}

std::optional<std::string> NamedTargetRelay::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    // Feedback depends on the relay's own state and does not look at the target.
    if (command.Name() != CommandNames::NamedTarget || IsDisabled() || !CanAct()) return std::nullopt;
    return config_->CommandFeedback;
}

void NamedTargetRelay::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsOwn(entity, command, CommandNames::NamedTarget)) return;
    const CommandTarget& target = command.Target();
    // Short-circuiting keeps TargetEntity from being dereferenced for a target that is not an
    // entity. The list and the damage are checked again because a command can arrive after either
    // answer has changed.
    if (target.Kind() != TargetKind::Entity || !IsListed(*target.TargetEntity()) || !CanAct()) return;
    Relay(entity, command, config_->TargetLineColor);
}

const TypeInfo& NamedTargetRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NamedTargetRelay>("NamedTargetRelay").Base<FootprintRelay>();
    return info;
}

} // namespace Veltor::Common
