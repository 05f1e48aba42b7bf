/*
 * Offers an entry command on entities that the relation masks and the entry acceptors let through,
 * and turns the received command into an approach-and-enter action. The target rule filters what
 * may be aimed at, IssueCommand packs the chosen target into a record, and OnCommand asks a live
 * target's acceptors again before it queues the action. While the component is disabled, each of
 * these steps, and the feedback too, does nothing. Component and action point to the configuration
 * without owning it, so it has to outlive both.
 */
#include "Veltor.Mods.Common/Commands/ConfiguredActionIssuer.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/LargeTargetAction.h"
#include "Veltor.Mods.Common/Movement/Actions/EntryInterfaces.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DelegateTargetRule.h"

#include <fmt/format.h>

#include <array>

namespace Veltor::Common {

ConfiguredActionIssuerConfig::ConfiguredActionIssuerConfig()
    : CommandFeedback(CommandNames::DefaultFeedback), TargetCursor(DefaultTargetCursor) {}

// Zero and negative intervals stop the loading here; the default of 4 passes.
void ConfiguredActionIssuerConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    ConditionalComponentConfig::RuleSetLoaded(rules, owner);
    if (ActionParam3 < 1)
        throw ContentError(fmt::format(
            "The configured action's flash interval (ActionParam3) must be at least 1, not {}.", ActionParam3));
}

std::unique_ptr<Object> ConfiguredActionIssuerConfig::Create(EntityInitContext&) const {
    return std::make_unique<ConfiguredActionIssuer>(*this);
}

const TypeInfo& ConfiguredActionIssuerConfig::StaticType() {
    using C = ConfiguredActionIssuerConfig;
    // Built on the first call and returned again on later ones. A new configuration field becomes
    // part of the description only with its own entry in this chain.
    static const TypeInfo& info = TypeInfo::Describe<C>("ConfiguredActionIssuerConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ActionData1", &C::ActionData1)
                                      .Field("ActionData2", &C::ActionData2)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("ActionParam1", &C::ActionParam1)
                                      .Field("ActionParam2", &C::ActionParam2)
                                      .Field("ActionParam3", &C::ActionParam3)
                                      .Field("ActionParam4", &C::ActionParam4)
                                      .Field("ActionParam5", &C::ActionParam5)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Field("ValidRelations", &C::ValidRelations)
                                      .Field("ForceValidRelations", &C::ForceValidRelations)
                                      .Creatable();
    return info;
}

ConfiguredActionIssuer::ConfiguredActionIssuer(const ConfiguredActionIssuerConfig& config)
    : ConditionalComponent(&config), config_(&config) {}

// Stances are single bits, and the target passes when its bit lies within the mask. With the
// default masks an ally (4) is refused without force, as 4 & ~3 leaves 4, and accepted with it, as
// 4 & ~7 leaves 0. A target without an owner is refused whatever the masks say.
bool ConfiguredActionIssuer::RelationAllowed(const SimEntity& subject, const ParticipantObject* targetOwner,
                                             int32_t modifiers) const {
    if ((modifiers & CommandTargetRule::ForceAltModifier) != 0 || targetOwner == nullptr) return false;
    // The stance is read from the target's owner toward the subject's owner; the other direction
    // could give a different answer.
    const auto relation = static_cast<int32_t>(targetOwner->StanceToward(subject.Owner()));
    const int32_t mask =
        (modifiers & CommandTargetRule::ForceModifier) != 0 ? config_->ForceValidRelations : config_->ValidRelations;
    return (relation & ~mask) == 0;
}

// One willing acceptor is enough here, and a target that has none is refused.
bool ConfiguredActionIssuer::SomeAcceptorTakes(const SimEntity& target, const SimEntity& subject) {
    for (const EntryAcceptor& acceptor : target.All<EntryAcceptor>())
        if (acceptor.AcceptsEntry(target, subject)) return true;
    return false;
}

bool ConfiguredActionIssuer::CanTargetEntity(const SimEntity& subject, const SimEntity& target,
                                             int32_t modifiers) const {
    return RelationAllowed(subject, target.Owner(), modifiers) && SomeAcceptorTakes(target, subject);
}

// The relation is judged by the image's owner, but the acceptors belong to the live entity. An
// image with no live entity behind it therefore cannot be targeted.
bool ConfiguredActionIssuer::CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image,
                                                  int32_t modifiers) const {
    const SimEntity* live = image.LiveEntity();
    return live != nullptr && RelationAllowed(subject, image.Owner(), modifiers) && SomeAcceptorTakes(*live, subject);
}

Generator<std::shared_ptr<CommandTargetRule>> ConfiguredActionIssuer::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    // Both delegates capture this component, so the rule must not be asked once the component is
    // gone. They read the masks at each call, not when the rule is made.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<DelegateTargetRule>(
        std::string(Command), RulePriority, config_->TargetCursor, true, true,
        [this](const SimEntity& subject, const SimEntity& target, int32_t modifiers) {
            return CanTargetEntity(subject, target, modifiers);
        },
        [this](const SimEntity& subject, const FrozenImage& image, int32_t modifiers) {
            return CanTargetFrozenImage(subject, image, modifiers);
        });
    co_yield rule;
}

// The name check keeps out rules that other issuers of the same entity yielded; for those the
// answer is empty.
std::optional<CommandRecord> ConfiguredActionIssuer::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                                  const CommandTarget& target, bool queued) {
    if (IsDisabled() || rule.CommandName() != Command) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(Command), entity.shared_from_this(), target, queued);
}

std::optional<std::string> ConfiguredActionIssuer::GetCommandFeedback(const SimEntity&,
                                                                      const CommandRecord& command) const {
    if (IsDisabled() || command.Name() != Command) return std::nullopt;
    return config_->CommandFeedback;
}

// The settings pointer has an empty owner, so releasing the last copy of it never deletes the
// configuration.
std::shared_ptr<LargeTargetAction> ConfiguredActionIssuer::CreateAction(SimEntity& entity, const CommandTarget& target,
                                                                        std::optional<ArgbColor> lineColour) const {
    // The action keeps the configuration (and with it both data entries)
    // for as long as the rules live, which outlasts every action.
    std::shared_ptr<const Object> settings(std::shared_ptr<const Object>(), config_);
    // With the default configuration the array is {3, 4, 4}, the extra value 45 and the completion
    // mode 0. The two literal zeros fill the action's data and value parameters.
    return std::make_shared<LargeTargetAction>(
        entity, target, std::move(settings), 0,
        std::array<int32_t, 3>{config_->ActionParam2, config_->ActionParam3, config_->ActionParam4},
        config_->ActionParam1, config_->ActionParam5, 0, lineColour);
}

// Ignores records that carry another name or another subject. An entity without a mover cannot
// approach, so nothing is queued for it.
void ConfiguredActionIssuer::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != Command || IsDisabled() || command.Subject().get() != &entity) return;
    const CommandTarget& target = command.Target();
    // Only a target of the entity kind is asked at this point; for other kinds the action asks the
    // acceptors itself, in CanActOn.
    if (target.Kind() == TargetKind::Entity && !SomeAcceptorTakes(*target.TargetEntity(), entity)) return;
    if (entity.GetOrDefault<EntityMover>() == nullptr) return;
    entity.QueueAction(command.Queued(), CreateAction(entity, target, config_->TargetLineColor));
    // Takes effect at the frame end, after the action has been queued, and only for an entity of
    // the local participant that has a follow-up component.
    IssueCommandFollowUp(entity);
}

const TypeInfo& ConfiguredActionIssuer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ConfiguredActionIssuer>("ConfiguredActionIssuer")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
