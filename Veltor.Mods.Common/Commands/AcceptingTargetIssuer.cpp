/*
 * Lets an entity be ordered to deliver cash to a target that accepts it. GetTargetRules offers the
 * rule that decides which targets qualify, IssueCommand turns a chosen target into a command, and
 * OnCommand queues the DeliverCashAction when that command arrives. The same Command name ties the
 * three together, so each one ignores rules or commands with another name.
 */
#include "Veltor.Mods.Common/Commands/AcceptingTargetIssuer.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Economy/DeliverCashAction.h"
#include "Veltor.Mods.Common/Movement/Air/FlightSounds.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DelegateTargetRule.h"
#include "Veltor.Mods.Common/Orders/TargetAcceptanceConfig.h"

namespace Veltor::Common {

AcceptingTargetIssuerConfig::AcceptingTargetIssuerConfig()
    : TargetCursor(CommandNames::DefaultPointer), CommandFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> AcceptingTargetIssuerConfig::Create(EntityInitContext&) const {
    return std::make_unique<AcceptingTargetIssuer>(*this);
}

const TypeInfo& AcceptingTargetIssuerConfig::StaticType() {
    using C = AcceptingTargetIssuerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("AcceptingTargetIssuerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Sounds", &C::Sounds)
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("ApproachParam1", &C::ApproachParam1)
                                      .Field("ApproachParam2", &C::ApproachParam2)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Creatable();
    return info;
}

// Yields a single rule, whose two checks ask the same AcceptsSubject question for a live target
// and for a frozen image.
Generator<std::shared_ptr<CommandTargetRule>> AcceptingTargetIssuer::GetTargetRules(const SimEntity&) {
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<DelegateTargetRule>(
        std::string(Command), RulePriority, config_->TargetCursor, false, true,
        [](const SimEntity& subject, const SimEntity& target, int32_t) {
            return AcceptsSubject(target.Descriptor(), target.Owner(), subject);
        },
        [](const SimEntity& subject, const FrozenImage& image, int32_t) {
            // An image with no entity behind it is refused. The owner is taken from the image and
            // not from the live entity, so the answer fits what the image shows.
            return image.Entity() != nullptr && AcceptsSubject(image.Entity()->Descriptor(), image.Owner(), subject);
        });
    co_yield rule;
}

std::optional<CommandRecord> AcceptingTargetIssuer::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                                 const CommandTarget& target, bool queued) {
    // Nothing is issued for a rule of another issuer.
    if (rule.CommandName() != Command) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(Command), entity.shared_from_this(), target, queued);
}

std::optional<std::string> AcceptingTargetIssuer::GetCommandFeedback(const SimEntity&,
                                                                     const CommandRecord& command) const {
    // Empty for commands that belong to other components.
    if (command.Name() != Command) return std::nullopt;
    return config_->CommandFeedback;
}

void AcceptingTargetIssuer::OnCommand(SimEntity& entity, const CommandRecord& command) {
    // The subject is compared by identity, so a command meant for another entity does nothing
    // here.
    if (command.Name() != Command || command.Subject().get() != &entity) return;
    // The delivery has to approach its target, so an entity without a mover drops the command
    // before anything is queued.
    if (entity.GetOrDefault<EntityMover>() == nullptr) return;
    // The command's own queued setting is passed on with the action, and the approach settings and
    // line colour come from the config.
    entity.QueueAction(command.Queued(),
                       std::make_shared<DeliverCashAction>(entity, command.Target(), config_->ApproachParam1,
                                                           config_->ApproachParam2, 0, config_->TargetLineColor));
    IssueCommandFollowUp(entity);
}

// OnCommand does not call this; the sounds play only when a caller asks for them.
void AcceptingTargetIssuer::PlaySounds(SimEntity& entity) const { PlayOneOf(entity, config_->Sounds); }

const TypeInfo& AcceptingTargetIssuer::StaticType() {
    // Both interfaces are listed because the component issues the command and also receives it.
    static const TypeInfo& info = TypeInfo::Describe<AcceptingTargetIssuer>("AcceptingTargetIssuer")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
