/*
 * Registers the mark that makes an entity protectable and carries out the command that protects
 * it. ProtectionOf finds the target's range, QueueProtect builds a move request from it and hands
 * that to a scan-and-attack action, and OnCommand calls QueueProtect for records of the right
 * name. The mover is looked up once in Created; until then, or on an entity that has none,
 * QueueProtect returns false.
 */
#include "Veltor.Mods.Common/Commands/ProtectCommand.h"

#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Mods.Common/Commands/MoveWithinRangeRequest.h"
#include "Veltor.Mods.Common/Commands/ProtectedTarget.h"
#include "Veltor.Mods.Common/Movement/Actions/ScanAndAttackAction.h"
#include "Veltor.Mods.Common/Movement/EntityMover.h"
#include "Veltor.Mods.Common/Orders/CommandFollowUp.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/CommandTargetRule.h"

namespace Veltor::Common {

std::unique_ptr<Object> ProtectedTargetConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProtectedTarget>(*this);
}

const TypeInfo& ProtectedTargetConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProtectedTargetConfig>("ProtectedTargetConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ProtectRange", &ProtectedTargetConfig::ProtectRange)
                                      .Creatable();
    return info;
}

const TypeInfo& ProtectedTarget::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProtectedTarget>("ProtectedTarget");
    return info;
}

ProtectCommandConfig::ProtectCommandConfig() : ProtectFeedback(CommandNames::DefaultFeedback) {}

std::unique_ptr<Object> ProtectCommandConfig::Create(EntityInitContext&) const {
    return std::make_unique<ProtectCommand>(*this);
}

const TypeInfo& ProtectCommandConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProtectCommandConfig>("ProtectCommandConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ProtectFeedback", &ProtectCommandConfig::ProtectFeedback)
                                      .Field("LineColour", &ProtectCommandConfig::LineColour)
                                      .Creatable();
    return info;
}

const TypeInfo& ProtectCommand::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ProtectCommand>("ProtectCommand")
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CreatedListener>();
    return info;
}

void ProtectCommand::Created(SimEntity& entity) { mover_ = entity.GetOrDefault<EntityMover>(); }

namespace {

// The protected entity's range: from its kind's settings, else from its
// mark; none when it may not be protected.
const ProtectedTargetConfig* ProtectionOf(const SimEntity& target) {
    // The kind's settings win when both exist. The pointer returned refers to the config itself,
    // not to a copy.
    if (const EntityDescriptor* descriptor = target.Descriptor())
        if (const ProtectedTargetConfig* config = descriptor->Configs().Get<ProtectedTargetConfig>()) return config;
    const ProtectedTarget* mark = target.GetOrDefault<ProtectedTarget>();
    return mark != nullptr ? &mark->Config() : nullptr;
}

} // namespace

bool ProtectCommand::QueueProtect(SimEntity& entity, const CommandTarget& target, bool queued) {
    // The kind test comes before TargetEntity is dereferenced. Each refusal happens before
    // QueueAction, so a false result leaves the entity's actions as they were.
    if (target.Kind() != TargetKind::Entity || mover_ == nullptr) return false;
    const ProtectedTargetConfig* protection = ProtectionOf(*target.TargetEntity());
    if (protection == nullptr) return false;
    // The range is copied into the request now, while the move itself is asked for when the action
    // calls the request: a ProtectRange of 2048 asks for a distance between 0 and 2048.
    auto request =
        MoveWithinRangeRequest(entity, *mover_, target, WorldLength(protection->ProtectRange), config_->LineColour);
    // The lambda copies the request, which must outlive this call, and ignores the entity it is
    // given because the request already holds the one it moves. If that entity is gone, it passes
    // on null.
    entity.QueueAction(queued, std::make_shared<ScanAndAttackAction>(
                                   entity, [request](SimEntity&) { return request(); }, false));
    // Reached once the action is queued; a refused command gets no follow-up.
    IssueCommandFollowUp(entity);
    return true;
}

std::optional<CommandRecord> ProtectCommand::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                          const CommandTarget& target, bool queued) {
    if (rule.CommandName() != ProtectCommandName) return std::nullopt;
    // The record shares ownership of its subject, so the entity must already be owned by a
    // shared_ptr.
    return CommandRecord::CreateWithTarget(std::string(ProtectCommandName), entity.shared_from_this(), target, queued);
}

std::optional<std::string> ProtectCommand::GetCommandFeedback(const SimEntity&, const CommandRecord& command) const {
    if (command.Name() != ProtectCommandName) return std::nullopt;
    return config_->ProtectFeedback;
}

void ProtectCommand::OnCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() != ProtectCommandName) return;
    // A false result needs no handling here, since nothing was queued.
    QueueProtect(entity, command.Target(), command.Queued());
}

} // namespace Veltor::Common
