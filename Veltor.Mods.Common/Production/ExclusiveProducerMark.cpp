/*
 * Keeps one structure of an owner marked as preferred for its queue types. The toggle command and
 * a forced gathering-point command both end in SetMarked, which changes the mark, clears rival
 * marks, handles the flag and tells the owner. Rivals are found by walking all marks in the world
 * at each marking, so no list of marked structures has to be maintained. Disabling the component
 * clears through the same method, which keeps the flag in step with the mark.
 */
#include "Veltor.Mods.Common/Production/ExclusiveProducerMark.h"
#include "Veltor.Mods.Common/Orders/ImmediateTargeter.h"
#include "Veltor.Mods.Common/Orders/RuleOffer.h"

#include "Veltor.Game/DataTree/StateFlagNameField.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/Delivery/ProductionExitSpawner.h"
#include "Veltor.Mods.Common/Production/GatheringPoint.h"

namespace Veltor::Common {

std::unique_ptr<Object> ExclusiveProducerMarkConfig::Create(EntityInitContext&) const {
    return std::make_unique<ExclusiveProducerMark>(this);
}

const TypeInfo& ExclusiveProducerMarkConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExclusiveProducerMarkConfig>("ExclusiveProducerMarkConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MarkedFlag", &ExclusiveProducerMarkConfig::MarkedFlag)
                                      .FieldMarker<StateFlagNameField>()
                                      .Field("MarkNotification", &ExclusiveProducerMarkConfig::MarkNotification)
                                      .Field("MarkTextNotice", &ExclusiveProducerMarkConfig::MarkTextNotice)
                                      .Field("QueueTypes", &ExclusiveProducerMarkConfig::QueueTypes)
                                      .Field("ExposedName", &ExclusiveProducerMarkConfig::ExposedName)
                                      .Creatable();
    return info;
}

ExclusiveProducerMark::ExclusiveProducerMark(const ExclusiveProducerMarkConfig* config)
    : ConditionalComponent(config), config_(config) {}

// An entity without the component counts as unmarked.
bool ExclusiveProducerMark::IsMarked(const SimEntity& entity) {
    const ExclusiveProducerMark* mark = entity.GetOrDefault<ExclusiveProducerMark>();
    return mark != nullptr && mark->IsMarked();
}

// Configured types replace the producers' types entirely; the two are not merged. In the fallback,
// disabled producers add nothing, so the result can be empty and a marking then clears no other
// mark.
std::vector<std::string> ExclusiveProducerMark::MarkedQueueTypes(const SimEntity& self) const {
    if (!config_->QueueTypes.empty()) return config_->QueueTypes;
    std::vector<std::string> types;
    for (const ProductionExitSpawner& producer : self.All<ProductionExitSpawner>())
        if (!producer.IsDisabled())
            types.insert(types.end(), producer.SpawnerConfig().ProducedTypes.begin(),
                         producer.SpawnerConfig().ProducedTypes.end());
    return types;
}

// Clearing returns early, so the recursive calls made for rivals never start a walk of their own
// and never notify. Marking an already marked entity walks and notifies again but takes no second
// token.
void ExclusiveProducerMark::SetMarked(SimEntity& self, bool marked) {
    isMarked_ = marked;
    if (!marked) {
        // The token test makes clearing harmless when no flag is held.
        if (flagToken_ != NoFlagToken) GiveBackFlag(self, flagToken_);
        return;
    }
    SimulationWorld& world = self.World();
    // A rival is judged by what its enabled producers make, not by the QueueTypes in its own
    // configuration. If this marking covers types A and B, a marked structure of the same owner
    // producing only B is cleared on the second pass, while one producing only C keeps its mark.
    for (const std::string& queueType : MarkedQueueTypes(self))
        for (const auto& [entity, mark] : world.Components().All<ExclusiveProducerMark>()) {
            // Tested as the walk reaches each pair: a mark cleared before no
            // longer matches.
            if (entity == &self || entity->Owner() != self.Owner() || !mark->isMarked_) continue;
            if (!ProductionExitSpawner::HasEnabledProducerFor(*entity, queueType)) continue;
            mark->SetMarked(*entity, false);
        }
    // Taken only when no token is held, since overwriting a held token would lose the means to
    // give that flag back.
    if (flagToken_ == NoFlagToken) ObtainFlag(self, config_->MarkedFlag, flagToken_);

    ParticipantObject* owner = self.Owner();
    SimEntity* worldEntity = world.WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    // Only the messages depend on an owner and a notices component; the mark and the flag are
    // settled by now.
    if (owner == nullptr || notices == nullptr) return;
    if (config_->MarkNotification)
        notices->PlayNotification(*owner, NotificationChannel, *config_->MarkNotification, owner->FactionName());
    if (config_->MarkTextNotice) notices->ShowTextNotification(*owner, *config_->MarkTextNotice);
}

std::vector<std::shared_ptr<CommandTargetRule>> ExclusiveProducerMark::CommandTargeters() const {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    if (IsDisabled()) return targeters;
    // The condition is evaluated when the targeter is used, so one handed out earlier refuses once
    // the mark is disabled. It captures this and must not outlive the component.
    targeters.push_back(std::make_shared<ImmediateTargeter>(std::string(ToggleCommand), 0,
                                                            [this](const SimEntity&) { return !IsDisabled(); }));
    return targeters;
}

// The lambda reads the targeters when the rules are drawn, so the component must still exist then.
Generator<std::shared_ptr<CommandTargetRule>> ExclusiveProducerMark::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> ExclusiveProducerMark::IssueCommand(SimEntity& entity, const CommandTargetRule& targeter,
                                                                 const CommandTarget&, bool) {
    // The toggle takes effect when it arrives: it has no target and is
    // never queued.
    if (targeter.CommandName() != ToggleCommand) return std::nullopt;
    return CommandRecord::CreateBasic(std::string(ToggleCommand), entity.shared_from_this(), false);
}

// The toggle is resolved against the state on arrival, not on issue: two toggles sent in a row to
// an unmarked structure mark it and then clear it again. A forced gathering-point command can only
// set the mark, so repeating it changes nothing and sends no further notices.
void ExclusiveProducerMark::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() == ToggleCommand) SetMarked(entity, !isMarked_);
    if (GatheringPoint::IsForcedCommand(command) && !isMarked_) SetMarked(entity, true);
}

// Clears the mark so that a disabled component does not go on holding the flag. Marks that were
// cleared in its favour are not restored.
void ExclusiveProducerMark::OnDisabled(SimEntity& entity) {
    ConditionalComponent::OnDisabled(entity);
    if (isMarked_) SetMarked(entity, false);
}

const TypeInfo& ExclusiveProducerMark::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ExclusiveProducerMark>("ExclusiveProducerMark")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
