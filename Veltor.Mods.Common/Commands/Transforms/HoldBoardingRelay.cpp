/*
 * Boarding rests on two separate questions: whether the target's configured hold takes this cargo
 * at all, and whether this entity could go in right now. The target rule carries both as
 * callbacks, IssueCommand turns a chosen boarding rule into a command record, and OnCommand asks
 * both again before it hands the command to the base class's Relay. The relay keeps only a pointer
 * to its configuration, so the configuration must outlive it.
 */
#include "Veltor.Mods.Common/Commands/Transforms/HoldBoardingRelay.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Orders/CheckedEntityTargetRule.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHoldConfig.h"

namespace Veltor::Common {

std::unique_ptr<Object> HoldBoardingRelayConfig::Create(EntityInitContext&) const {
    return std::make_unique<HoldBoardingRelay>(*this);
}

const TypeInfo& HoldBoardingRelayConfig::StaticType() {
    using C = HoldBoardingRelayConfig;
    // The function-local static is set up once, on the first call, and later calls return the same
    // reference. Only the two fields added here are listed; the shared ones belong to the base
    // description.
    static const TypeInfo& info = TypeInfo::Describe<C>("HoldBoardingRelayConfig")
                                      .Base<FootprintRelayConfig>()
                                      .Field("CargoKind", &C::CargoKind)
                                      .Field("Weight", &C::Weight)
                                      .Creatable();
    return info;
}

HoldBoardingRelay::HoldBoardingRelay(const HoldBoardingRelayConfig& config)
    : FootprintRelay(&config), config_(&config) {}

// Reads the descriptor's configuration and not the live hold, so a full hold still passes; room is
// CanEnter's concern. A target with no descriptor or no configured hold gives false. With
// CargoKind "crew", a hold accepting "crew" and "crate" passes, and one accepting only "crate"
// does not.
bool HoldBoardingRelay::AcceptsHold(const SimEntity& target) const {
    const EntityDescriptor* descriptor = target.Descriptor();
    const CargoHoldConfig* hold = descriptor != nullptr ? descriptor->GetConfigOrDefault<CargoHoldConfig>() : nullptr;
    return hold != nullptr && hold->AcceptedCargoTypes.contains(config_->CargoKind);
}

bool HoldBoardingRelay::CanEnter(const SimEntity& target) const {
    if (!CanAct()) return false;
    // The live hold is looked up on each call, so the answer follows cargo that has come or gone
    // since the last one. A target without the component counts as having no room.
    const CargoHold* hold = target.GetOrDefault<CargoHold>();
    return hold != nullptr && hold->HasRoomFor(config_->Weight);
}

bool HoldBoardingRelay::CanTarget(const SimEntity& target, int32_t modifiers) const {
    return ForceAllows(config_->ForceOnly, modifiers) && AcceptsHold(target);
}

Generator<std::shared_ptr<CommandTargetRule>> HoldBoardingRelay::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    // Both callbacks capture the raw this pointer, so the rule must not be used after the relay is
    // gone.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<CheckedEntityTargetRule>(
        std::string(CommandNames::Board), RulePriority, config_->TargetCursor, config_->BlockedTargetCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanTarget(target, modifiers); },
        [this](const SimEntity& target) { return CanEnter(target); });
    co_yield rule;
}

std::optional<CommandRecord> HoldBoardingRelay::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                             const CommandTarget& target, bool queued) {
    // The rule is recognised by its command name, not by its identity or type.
    if (rule.CommandName() != CommandNames::Board) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(CommandNames::Board), entity.shared_from_this(), target, queued);
}

std::optional<std::string> HoldBoardingRelay::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    // The kind is tested first because TargetEntity is dereferenced on the next line.
    if (command.Name() != CommandNames::Board || command.Target().Kind() != TargetKind::Entity) return std::nullopt;
    if (!CanEnter(*command.Target().TargetEntity())) return std::nullopt;
    return config_->CommandFeedback;
}

void HoldBoardingRelay::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (!IsOwn(entity, command, CommandNames::Board)) return;
    const CommandTarget& target = command.Target();
    if (target.Kind() != TargetKind::Entity) return;
    const SimEntity& host = *target.TargetEntity();
    // The hold may have filled up since the command was issued, so the state is tested afresh and
    // a stale command is dropped silently. ForceOnly is not tested here; it matters only while
    // targeting.
    if (!CanEnter(host) || !AcceptsHold(host)) return;
    Relay(entity, command, config_->TargetLineColor);
}

const TypeInfo& HoldBoardingRelay::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<HoldBoardingRelay>("HoldBoardingRelay").Base<FootprintRelay>();
    return info;
}

} // namespace Veltor::Common
