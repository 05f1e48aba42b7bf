/*
 * Relays passage commands, leaving the target rule and the making of the command record to
 * PassageCommandTargeter. This class supplies the force test and the footprint condition as
 * callbacks, and checks the passage itself when the command arrives.
 */
#include "Veltor.Mods.Common/Commands/Transforms/PassageRelay.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"

namespace Veltor::Common {

std::unique_ptr<Object> PassageRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<PassageRelay>(*this);
}

const TypeInfo& PassageRelayConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PassageRelayConfig>("PassageRelayConfig").Base<FootprintRelayConfig>().Creatable();
    return info;
}

PassageRelay::PassageRelay(const PassageRelayConfig& config) : FootprintRelay(&config), config_(&config) {}

bool PassageRelay::CanTarget(const SimEntity&, int32_t modifiers) const {
    // The target is ignored: this answers only whether the modifiers satisfy ForceOnly, not
    // whether the target is a passage.
    return ForceAllows(config_->ForceOnly, modifiers);
}

Generator<std::shared_ptr<CommandTargetRule>> PassageRelay::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    // The callbacks capture this, so the rule must not outlive the relay.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<PassageCommandTargeter>(
        config_->TargetCursor, config_->BlockedTargetCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanTarget(target, modifiers); },
        [this](const SimEntity&) { return CanAct(); });
    co_yield rule;
}

std::optional<CommandRecord> PassageRelay::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                        const CommandTarget& target, bool queued) {
    return PassageCommandTargeter::IssueFor(rule, entity, target, queued);
}

std::optional<std::string> PassageRelay::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    // The command name alone decides; neither the target nor the footprint condition is looked at.
    if (command.Name() != PassageCommandTargeter::Command) return std::nullopt;
    return config_->CommandFeedback;
}

void PassageRelay::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsOwn(entity, command, PassageCommandTargeter::Command)) return;
    const CommandTarget& target = command.Target();
    // This must come before TargetEntity is dereferenced below.
    if (target.Kind() != TargetKind::Entity) return;
    const PassageEndpoints* passage = target.TargetEntity()->GetOrDefault<PassageEndpoints>();
    // An entity without passage endpoints, or a passage whose second cell is not set, leads
    // nowhere, so the command is dropped without being relayed.
    if (passage == nullptr || !passage->SecondCell().has_value()) return;
    Relay(entity, command, config_->TargetLineColor);
}

const TypeInfo& PassageRelay::StaticType() {
    // Built once on the first call; the description adds no fields to the base's.
    static const TypeInfo& info = TypeInfo::Describe<PassageRelay>("PassageRelay").Base<FootprintRelay>();
    return info;
}

} // namespace Veltor::Common
