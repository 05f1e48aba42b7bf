/*
 * Carries a mend order from the cursor to the queued action. GetTargetRules offers a
 * MendTargetRule, which calls back into AcceptsEntity, AcceptsFrozen and RelationValid to judge
 * what is under the cursor. IssueCommand turns a chosen target into a command record, and
 * OnCommand turns that record into a MendAction. GetCommandFeedback and OnCommand share the
 * CanMend test, so a record aimed at an intact target gets neither feedback nor an action.
 */
#include "Veltor.Mods.Common/HostServices/MendCommand.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Visibility/FrozenImage.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/HostServices/MendAction.h"
#include "Veltor.Mods.Common/HostServices/MendTargetRule.h"
#include "Veltor.Mods.Common/HostServices/MendableTarget.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"

namespace Veltor::Common {

namespace {

constexpr int32_t IntactMendState = 1;

} // namespace

MendCommandConfig::MendCommandConfig() : MendFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> MendCommandConfig::Create(EntityInitContext&) const {
    return std::make_unique<MendCommand>(this);
}

const TypeInfo& MendCommandConfig::StaticType() {
    using C = MendCommandConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("MendCommandConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("MendKinds", &C::MendKinds)
                                      .Field("MendFeedback", &C::MendFeedback)
                                      .Field("MendCursor", &C::MendCursor)
                                      .Field("IntactCursor", &C::IntactCursor)
                                      .Field("LineColour", &C::LineColour)
                                      .Field("MendSetting", &C::MendSetting)
                                      .Field("ValidRelations", &C::ValidRelations)
                                      .Creatable();
    return info;
}

// The command ----------------------------------------------------------------------

const TypeInfo& MendCommand::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<MendCommand>("MendCommand")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

bool MendCommand::AcceptsKinds(MendKindSet targetKinds) const {
    // A target that names no kinds takes every mender; otherwise one shared kind is enough. A
    // target of kind repair accepts a command with repair and heal, but not one with heal alone.
    return targetKinds.IsEmpty() || targetKinds.Overlaps(Config().MendKinds);
}

bool MendCommand::AcceptsEntity(const SimEntity& target) const {
    const MendableTarget* mendable = target.GetOrDefault<MendableTarget>();
    return mendable != nullptr && !mendable->IsDisabled() && AcceptsKinds(mendable->Config().MendKinds);
}

bool MendCommand::AcceptsFrozen(const FrozenImage& image) const {
    // An image is judged by the settings in its entity's descriptor, not by the live
    // MendableTarget, so whether that component is disabled plays no part. An image without an
    // entity or descriptor is refused.
    const SimEntity* entity = image.Entity().get();
    const EntityDescriptor* descriptor = entity != nullptr ? entity->Descriptor() : nullptr;
    const MendableTargetConfig* config =
        descriptor != nullptr ? descriptor->Configs().Get<MendableTargetConfig>() : nullptr;
    return config != nullptr && AcceptsKinds(config->MendKinds);
}

bool MendCommand::CanMend(const CommandTarget& target) const {
    switch (target.Kind()) {
    case TargetKind::Entity:
        return AcceptsEntity(*target.TargetEntity()) && target.TargetEntity()->DamageState() > IntactMendState;
    case TargetKind::FrozenImage:
        // The damage state comes from the image itself, not from the entity behind it.
        return AcceptsFrozen(*target.TargetFrozenImage()) &&
               target.TargetFrozenImage()->DamageState() > IntactMendState;
    default: return false;
    }
}

bool MendCommand::RelationValid(const SimEntity& entity, const ParticipantObject* targetOwner) const {
    if (targetOwner == nullptr) return false;
    // Relations are bits, so one mask can allow several. A mask of 6 lets neutral (2) and ally (4)
    // through, while enemy (1) gives 1 & 6 = 0. The stance is read from the target's owner towards
    // the entity's owner; swapping the two would change the result wherever the stances differ.
    const int32_t relation = static_cast<int32_t>(targetOwner->StanceToward(entity.Owner()));
    return (relation & Config().ValidRelations) != 0;
}

Generator<std::shared_ptr<CommandTargetRule>> MendCommand::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    // The rule keeps a pointer to this command and must not be used after it is gone.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<MendTargetRule>(*this);
    co_yield rule;
}

std::optional<CommandRecord> MendCommand::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                       const CommandTarget& target, bool queued) {
    // Only the rule's name is checked here. A record is made even for an intact target, which the
    // rule also takes, and OnCommand later drops it.
    if (rule.CommandName() != MendCommandName) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(MendCommandName), entity.shared_from_this(), target, queued);
}

std::optional<std::string> MendCommand::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != MendCommandName || !CanMend(command.Target())) return std::nullopt;
    return Config().MendFeedback;
}

void MendCommand::OnCommand(SimEntity& entity, const CommandRecord& command) {
    // Tested again on arrival, because the target may have been mended after the record was made.
    if (command.Name() != MendCommandName || !CanMend(command.Target())) return;
    // An unqueued command replaces what the entity is doing. The action keeps a pointer to the
    // configuration passed last, not a copy.
    entity.QueueAction(command.Queued(),
                       std::make_shared<MendAction>(entity, command.Target(), Config().LineColour, Config()));
    IssueCommandFollowUp(entity);
}

} // namespace Veltor::Common
