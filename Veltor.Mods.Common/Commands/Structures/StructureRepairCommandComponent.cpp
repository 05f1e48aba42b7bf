/*
 * Turns a player's aim at a damaged structure into a queued StructureRepairAction. GetTargetRules
 * supplies the rule that judges the target under the pointer, IssueCommand turns a match into a
 * command record, and OnCommand queues the action. CanRepairNow is the shared test: feedback,
 * command handling and the action's own start check all go through it, so a change there affects
 * all three.
 */
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairCommandComponent.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureLinkComponent.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairAction.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureRepairTargeter.h"
#include "Veltor.Mods.Common/Commands/Structures/StructureSegmentComponent.h"
#include "Veltor.Mods.Common/HostServices/ServiceHostCommandConfig.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"

namespace Veltor::Common {

namespace {

constexpr int32_t Undamaged = 1;

} // namespace

// Voice starts as the service host command's default, so both commands answer alike unless the
// settings name another.
StructureRepairCommandComponentConfig::StructureRepairCommandComponentConfig()
    : Voice(ServiceHostCommandConfig::DefaultVoice) {}

std::unique_ptr<Object> StructureRepairCommandComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<StructureRepairCommandComponent>(*this);
}

const TypeInfo& StructureRepairCommandComponentConfig::StaticType() {
    using C = StructureRepairCommandComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("StructureRepairCommandComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Voice", &C::Voice)
                                      .Field("Cursor", &C::Cursor)
                                      .Field("BlockedCursor", &C::BlockedCursor)
                                      .Field("FirstNotice", &C::FirstNotice)
                                      .Field("SecondNotice", &C::SecondNotice)
                                      .Field("LineColour", &C::LineColour)
                                      .Field("EntryMode", &C::EntryMode)
                                      .Creatable();
    return info;
}

const TypeInfo& StructureRepairCommandComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<StructureRepairCommandComponent>("StructureRepairCommandComponent")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

// A link component is looked for first and decides alone, even if the target has a segment
// component too. A linked structure in state 4 with no repair under way and no block passes; in
// state 1 it fails. A damaged segment with progress 3 of 5 fails and with 5 of 5 passes. A target
// with neither component is refused.
bool StructureRepairCommandComponent::CanRepairNow(const SimEntity& target) {
    if (const auto* link = target.GetOrDefault<StructureLinkComponent>())
        return link->StructureDamageState() != Undamaged && link->RepairCount() <= 0 && !link->StructureBlocksRepair();
    if (const auto* segment = target.GetOrDefault<StructureSegmentComponent>())
        return segment->SegmentDamageState() != Undamaged && segment->ProgressCount() >= segment->ConfiguredTotal();
    return false;
}

Generator<std::shared_ptr<CommandTargetRule>> StructureRepairCommandComponent::GetTargetRules(const SimEntity&) {
    // Each call makes a new rule, which keeps a pointer to this component's configuration, so the
    // configuration must outlive the rules given out.
    std::shared_ptr<CommandTargetRule> rule = std::make_shared<StructureRepairTargeter>(*config_);
    co_yield rule;
}

std::optional<CommandRecord> StructureRepairCommandComponent::IssueCommand(SimEntity& entity,
                                                                           const CommandTargetRule& rule,
                                                                           const CommandTarget& target, bool queued) {
    if (rule.CommandName() != Command) return std::nullopt;
    // shared_from_this requires that the entity is already owned by a shared_ptr; on one that is
    // not, it throws std::bad_weak_ptr.
    return CommandRecord::CreateWithTarget(std::string(Command), entity.shared_from_this(), target, queued);
}

std::optional<std::string> StructureRepairCommandComponent::GetCommandFeedback(const SimEntity&,
                                                                               const CommandRecord& command) const {
    // The kind is tested before TargetEntity() is dereferenced, since a command may also aim at
    // something other than an entity.
    if (command.Name() != Command || command.Target().Kind() != TargetKind::Entity) return std::nullopt;
    if (!CanRepairNow(*command.Target().TargetEntity())) return std::nullopt;
    return config_->Voice;
}

void StructureRepairCommandComponent::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != Command || command.Target().Kind() != TargetKind::Entity) return;
    // IssueCommand does not look at the structure's state, and the targeter also accepts blocked
    // structures, so this is where a command on an undamaged or busy one is dropped. Nothing is
    // queued then and no follow-up is issued.
    if (!CanRepairNow(*command.Target().TargetEntity())) return;
    entity.QueueAction(command.Queued(),
                       std::make_shared<StructureRepairAction>(
                           entity, command.Target(), config_->LineColour,
                           StructureRepairOrder{config_->EntryMode, config_->FirstNotice, config_->SecondNotice}));
    IssueCommandFollowUp(entity);
}

} // namespace Veltor::Common
