/*
 * Offers, issues and carries out the order by which an entity gives its own level to a target.
 * GetTargetRules yields a rule whose callbacks ask CanTargetEntity, IssueCommand turns the chosen
 * target into a record, and OnCommand turns a record into a queued GiveLevelsAction. Created has
 * to run first, because the offer and the order both read the levels it finds. OnCommand makes its
 * own checks on a record and does not call the targeting methods.
 */
#include "Veltor.Mods.Common/Combat/Experience/LevelUpTargetIssuer.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Combat/Experience/ExperienceLevels.h"
#include "Veltor.Mods.Common/Combat/Experience/GiveLevelsAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/DelegateTargetRule.h"
#include "Veltor.Mods.Common/Orders/TargetAcceptanceConfig.h"

namespace Veltor::Common {

LevelUpTargetIssuerConfig::LevelUpTargetIssuerConfig()
    : TargetCursor(CommandNames::DefaultPointer), CommandFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> LevelUpTargetIssuerConfig::Create(EntityInitContext&) const {
    // The component stores the config's address, so this config has to outlive it.
    return std::make_unique<LevelUpTargetIssuer>(*this);
}

const TypeInfo& LevelUpTargetIssuerConfig::StaticType() {
    using C = LevelUpTargetIssuerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("LevelUpTargetIssuerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("LevelUpValue", &C::LevelUpValue)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Creatable();
    return info;
}

// Only the component is looked up here. Its level is read afresh at each offer and order, so
// levels gained later count.
void LevelUpTargetIssuer::Created(SimEntity& entity) { ownLevels_ = entity.GetOrDefault<ExperienceLevels>(); }

bool LevelUpTargetIssuer::CanTargetEntity(const SimEntity& subject, const SimEntity& target) const {
    // The giver leaves the world once it has given its levels, so it can't be its own target.
    if (&target == &subject) return false;
    const ExperienceLevels* levels = target.GetOrDefault<ExperienceLevels>();
    if (levels == nullptr || !levels->CanGainLevel()) return false;
    return AcceptsSubject(target.Descriptor(), target.Owner(), subject);
}

bool LevelUpTargetIssuer::CanTargetFrozenImage(const SimEntity& subject, const FrozenImage& image) const {
    // An image with no live entity behind it is refused. Otherwise the entity's present levels
    // decide, whatever the image shows.
    const SimEntity* live = image.LiveEntity();
    return live != nullptr && CanTargetEntity(subject, *live);
}

Generator<std::shared_ptr<CommandTargetRule>> LevelUpTargetIssuer::GetTargetRules(const SimEntity&) {
    // An entity at level 0 has nothing to hand over, so the generator ends without yielding a
    // rule.
    if (ownLevels_ == nullptr || ownLevels_->Level() == 0) co_return;
    // The callbacks capture this component by pointer, so the rule may be asked only while the
    // component lives.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<DelegateTargetRule>(
        std::string(Command), RulePriority, config_->TargetCursor, true, true,
        [this](const SimEntity& subject, const SimEntity& target, int32_t) { return CanTargetEntity(subject, target); },
        [this](const SimEntity& subject, const FrozenImage& image, int32_t) {
            return CanTargetFrozenImage(subject, image);
        });
    co_yield rule;
}

std::optional<CommandRecord> LevelUpTargetIssuer::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                               const CommandTarget& target, bool queued) {
    if (rule.CommandName() != Command) return std::nullopt;
    // shared_from_this needs the entity to be held by a shared_ptr already.
    return CommandRecord::CreateWithTarget(std::string(Command), entity.shared_from_this(), target, queued);
}

std::optional<std::string> LevelUpTargetIssuer::GetCommandFeedback(const SimEntity&,
                                                                   const CommandRecord& command) const {
    if (command.Name() != Command) return std::nullopt;
    return config_->CommandFeedback;
}

void LevelUpTargetIssuer::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != Command || command.Subject().get() != &entity || ownLevels_ == nullptr) return;
    // The order is an approach, so an entity without a mover drops it.
    if (entity.GetOrDefault<EntityMover>() == nullptr) return;
    const CommandTarget& target = command.Target();
    if (target.Kind() == TargetKind::Entity) {
        // A target without levels fails only here, so a crafted record must
        // not raise on every peer: it is ignored like one at the top level.
        const ExperienceLevels* levels = target.TargetEntity()->GetOrDefault<ExperienceLevels>();
        // The top level is the one equal to LevelCount(): with a count of 4, a target at level 3
        // passes and one at level 4 is ignored.
        if (levels == nullptr || levels->Level() == levels->LevelCount()) return;
    } else if (target.Kind() != TargetKind::FrozenImage) {
        // Other target kinds are dropped. A frozen image passes on its kind alone, and its levels
        // are left to the action's CanActOn.
        return;
    }
    // The number of levels is fixed at this moment: a giver at level 2 hands over 2, even if it
    // gains another on the way. LevelUpValue travels along as the action's bonus.
    entity.QueueAction(command.Queued(),
                       std::make_shared<GiveLevelsAction>(entity, target, ownLevels_->Level(), config_->LevelUpValue, 0,
                                                          config_->TargetLineColor));
    // Reached only after an action was queued, so an ignored record has no follow-up.
    IssueCommandFollowUp(entity);
}

const TypeInfo& LevelUpTargetIssuer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<LevelUpTargetIssuer>("LevelUpTargetIssuer")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
