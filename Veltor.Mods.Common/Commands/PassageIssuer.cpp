/*
 * Sends an entity through a passage in two moves. On creation the ground mover is looked up and
 * kept, while the flag observer keeps the restriction state that Gate reads when a target is
 * tried. GetTargetRules supplies a targeter built on both, IssueCommand turns the chosen target
 * into a record, and OnCommand checks the record's target again before it queues the moves.
 * Without a ground mover OnCommand queues nothing.
 */
#include "Veltor.Mods.Common/Commands/PassageIssuer.h"

#include "Veltor.Game/DataTree/FlagExpression.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/PassageCommandTargeter.h"
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"
#include "Veltor.Mods.Common/Movement/Ground/GroundMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

PassageIssuerConfig::PassageIssuerConfig()
    : TargetCursor(CommandNames::DefaultPointer), BlockedTargetCursor(CommandNames::DefaultBlockedPointer),
      CommandFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> PassageIssuerConfig::Create(EntityInitContext&) const {
    return std::make_unique<PassageIssuer>(*this);
}

const TypeInfo& PassageIssuerConfig::StaticType() {
    using C = PassageIssuerConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PassageIssuerConfig")
                                      .Base<ComponentConfig>()
                                      .Field("TargetCursor", &C::TargetCursor)
                                      .Field("BlockedTargetCursor", &C::BlockedTargetCursor)
                                      .Field("CommandFeedback", &C::CommandFeedback)
                                      .Field("RestrictCondition", &C::RestrictCondition)
                                      .Field("TargetLineColor", &C::TargetLineColor)
                                      .Creatable();
    return info;
}

PassageIssuer::PassageIssuer(const PassageIssuerConfig& config) : config_(&config) {}

void PassageIssuer::Created(SimEntity& entity) { mover_ = entity.GetOrDefault<GroundMover>(); }

bool PassageIssuer::Gate(const SimEntity&, int32_t modifiers) const {
    // While restricted, modifiers of 5 pass (5 & 4 = 4) and modifiers of 3 are refused (3 & 4 =
    // 0).
    return !restrictConditionMet_ || (modifiers & CommandTargetRule::ForceAltModifier) != 0;
}

std::vector<FlagObserver> PassageIssuer::FlagObservers() const {
    std::vector<FlagObserver> observers;
    const std::shared_ptr<const FlagExpression> condition = config_->RestrictCondition;
    // With no condition there is nothing to watch: restrictConditionMet_ stays false and Gate lets
    // every target through.
    if (condition == nullptr) return observers;
    // The notifier captures this, so the component must outlive the observers it hands out; the
    // condition is shared and kept alive by the capture.
    auto update = std::make_shared<const FlagNotifier>([condition, this](SimEntity&, const StateFlagLevels& levels) {
        restrictConditionMet_ = condition->Evaluate(levels);
    });
    observers.push_back({std::move(update), condition->FlagNames()});
    return observers;
}

// The ready check passed here is constantly true, so the blocked cursor appears just for a passage
// without a second cell. The gate and cell callbacks read this component when the rule is tried,
// so the rule must not be used after the component is gone.
Generator<std::shared_ptr<CommandTargetRule>> PassageIssuer::GetTargetRules(const SimEntity&) {
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<PassageCommandTargeter>(
        config_->TargetCursor, config_->BlockedTargetCursor,
        [this](const SimEntity& target, int32_t modifiers) { return Gate(target, modifiers); },
        [](const SimEntity&) { return true; },
        [this](const SimEntity&, PackedCell cell) {
            return mover_ != nullptr && mover_->CanEnterCell(cell, nullptr, 3);
        });
    co_yield rule;
}

std::optional<CommandRecord> PassageIssuer::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                         const CommandTarget& target, bool queued) {
    return PassageCommandTargeter::IssueFor(rule, entity, target, queued);
}

std::optional<std::string> PassageIssuer::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != PassageCommandTargeter::Command) return std::nullopt;
    return config_->CommandFeedback;
}

void PassageIssuer::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != PassageCommandTargeter::Command || command.Subject().get() != &entity) return;
    const CommandTarget& target = command.Target();
    // The kind is checked first because TargetEntity is dereferenced below.
    if (target.Kind() != TargetKind::Entity || mover_ == nullptr) return;
    const PassageEndpoints* passage = target.TargetEntity()->GetOrDefault<PassageEndpoints>();
    if (passage == nullptr) return;
    // Looked up before anything is queued, so a passage without a second cell leaves the entity's
    // current actions alone.
    const std::optional<PackedCell> second = passage->SecondCell();
    if (!second.has_value()) return;
    // Both cells are worked out now: for a passage at (10, 5) with offsets (0, 0) and (4, 0) the
    // entity is sent to (10, 5), then to (14, 5).
    entity.QueueAction(command.Queued(), mover_->MoveTo(passage->FirstCell(), passage->Distance(), nullptr, false,
                                                        mover_->Config().TargetLineColor()));
    // Queued whatever the command says, since an unqueued second move would replace the first.
    entity.QueueAction(true, mover_->MoveTo(*second, passage->Distance(), nullptr, false, config_->TargetLineColor));
    IssueCommandFollowUp(entity);
}

const TypeInfo& PassageIssuer::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PassageIssuer>("PassageIssuer")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CreatedListener>()
                                      .Interface<FlagObserverSource>();
    return info;
}

} // namespace Veltor::Common
