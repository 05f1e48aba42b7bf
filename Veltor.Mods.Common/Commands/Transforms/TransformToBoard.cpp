/*
 * Lets an entity board a transport after its change of form, and defines the settings and the
 * plain test component for other orders that wait in the same way. For boarding, CommandTargeters
 * offers a rule, IssueCommand turns the chosen rule into a record, and ReceiveCommand tests the
 * target again before it queues the command behind the footprint action. CanBoard is the shared
 * test on that path, so the rule, the voice and the resolution judge a target alike.
 */
#include "Veltor.Mods.Common/Commands/Transforms/TransformToBoard.h"

#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionProvider.h"
#include "Veltor.Mods.Common/Commands/Transforms/FootprintCommandQueue.h"
#include "Veltor.Mods.Common/Commands/Transforms/TransformToCommand.h"
#include "Veltor.Mods.Common/Orders/CommandNames.h"
#include "Veltor.Mods.Common/Orders/CommandTargeter.h"
#include "Veltor.Mods.Common/Orders/RuleOffer.h"
#include "Veltor.Mods.Common/Transport/Cargo/BoardingInterfaces.h"

namespace Veltor::Common {

// Registers the settings shared by the boarding and the command configurations. Both name this
// type as their base, so a field added here needs no second entry in theirs.
const TypeInfo& TransformOrderConfig::StaticType() {
    using C = TransformOrderConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("TransformOrderConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("EntryCursor", &C::EntryCursor)
                                      .Field("EntryBlockedCursor", &C::EntryBlockedCursor)
                                      .Field("Voice", &C::Voice)
                                      .Field("LineColour", &C::LineColour)
                                      .Field("RequiresForceModifier", &C::RequiresForceModifier);
    return info;
}

std::unique_ptr<Object> TransformToBoardConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TransformToBoard>(this, context.Entity());
}

const TypeInfo& TransformToBoardConfig::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TransformToBoardConfig>("TransformToBoardConfig").Base<TransformOrderConfig>().Creatable();
    return info;
}

std::unique_ptr<Object> TransformToCommandConfig::Create(EntityInitContext& context) const {
    return std::make_unique<TransformToCommand>(this, context.Entity());
}

const TypeInfo& TransformToCommandConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TransformToCommandConfig>("TransformToCommandConfig")
                                      .Base<TransformOrderConfig>()
                                      .Creatable();
    return info;
}

TransformToBoard::TransformToBoard(const TransformToBoardConfig* config, SimEntity& entity)
    : TransformComponentOf(config, entity) {}

// Tries each boarding host of the target with each boarder of this entity, and the first pair that
// agrees settles it. A target without hosts, or an entity without boarders, gives false. With
// RequiresForceModifier set, an unforced call returns false before any pair is tried.
bool TransformToBoard::CanBoard(const SimEntity& target, bool forced) const {
    if ((Config().RequiresForceModifier && !forced) || IsDisabled()) return false;
    for (const BoardingHost& host : target.All<BoardingHost>())
        for (const Boarder& boarder : OwnEntity().All<Boarder>())
            if (boarder.CanBoard(target, host, 0, forced)) return true;
    return false;
}

// CanStart is asked here and not in CanBoard, so it limits what is offered to the player but not
// what VoiceFor and ReceiveCommand accept.
bool TransformToBoard::CanTarget(const SimEntity& target, int32_t modifiers) const {
    return CanStart() && CanBoard(target, (modifiers & CommandTargetRule::ForceAltModifier) != 0);
}

// Both tests capture this component by pointer, so the rule must not be used after the component
// is gone. They run when the rule is asked, so a provider that becomes ready later counts without
// a new rule.
std::vector<std::shared_ptr<CommandTargetRule>> TransformToBoard::CommandTargeters() {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    targeters.push_back(std::make_shared<CommandTargeter>(
        std::string(CommandNames::Board), TransformToBoardConfig::BoardPriority, Config().EntryCursor,
        Config().EntryBlockedCursor,
        [this](const SimEntity& target, int32_t modifiers) { return CanTarget(target, modifiers); },
        [this](const SimEntity&) { return CanStart(); }));
    return targeters;
}

Generator<std::shared_ptr<CommandTargetRule>> TransformToBoard::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> TransformToBoard::IssueCommand(SimEntity& entity, const CommandTargetRule& targeter,
                                                            const CommandTarget& target, bool queued) {
    const std::string_view name = targeter.CommandName();
    // Rules of other components also come through here and get no record. The record keeps the
    // rule's own name, because the forced and the plain command are told apart later by name
    // alone.
    if (name != CommandNames::Board && name != TransformToBoardConfig::ForcedBoardCommand) return std::nullopt;
    return CommandRecord::CreateWithTarget(std::string(name), entity.shared_from_this(), target, queued);
}

std::optional<std::string> TransformToBoard::VoiceFor(const SimEntity&, const CommandRecord& command) const {
    const CommandTarget& target = command.Target();
    const bool forced = command.Name() == TransformToBoardConfig::ForcedBoardCommand;
    // The kind is tested before TargetEntity is dereferenced. A command that fails CanBoard stays
    // silent, in line with ReceiveCommand, which would not queue it.
    if ((forced || command.Name() == CommandNames::Board) && target.Kind() == TargetKind::Entity &&
        CanBoard(*target.TargetEntity(), forced))
        return Config().Voice;
    return std::nullopt;
}

void TransformToBoard::ReceiveCommand(SimEntity& entity, const CommandRecord& command) {
    // Commands whose subject is another entity are left alone, as is everything while the
    // component is disabled.
    if (IsDisabled() || command.Subject().get() != &entity) return;
    const bool forced = command.Name() == TransformToBoardConfig::ForcedBoardCommand;
    if (!forced && command.Name() != CommandNames::Board) return;
    const CommandTarget& target = command.Target();
    // Tested again at resolution, since the target may have changed after the command was given.
    // Force comes from the command's name here, as no modifiers are at hand: ForceEnterTransport
    // passes true, the plain board command false.
    if (target.Kind() != TargetKind::Entity || !CanBoard(*target.TargetEntity(), forced)) return;
    // The providers are those found when the entity was created; the command goes on unchanged,
    // with its target and queued flag.
    QueueBehindFootprintAction(entity, Providers(), command, Config().LineColour);
}

const TypeInfo& TransformToBoard::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<TransformToBoard>("TransformToBoard")
                                      .Base<ConditionalComponent>()
                                      .Interface<CommandReceiver>()
                                      .Interface<CommandIssuer>();
    return info;
}

TransformToCommand::TransformToCommand(const TransformToCommandConfig* config, SimEntity& entity)
    : TransformComponentOf(config, entity) {}

// Without RequiresForceModifier any modifiers pass; with it, the force bit must be set, whatever
// other bits are. Neither CanStart nor the disabled state is looked at, so a caller that depends
// on them has to ask separately.
bool TransformToCommand::CanTargetWith(int32_t modifiers) const {
    return !Config().RequiresForceModifier || (modifiers & CommandTargetRule::ForceAltModifier) != 0;
}

const TypeInfo& TransformToCommand::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<TransformToCommand>("TransformToCommand").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
