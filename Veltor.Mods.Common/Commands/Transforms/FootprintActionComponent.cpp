/*
 * Turns a transform command into a queued TimedEntityAction, or into blocked notices for the
 * owner. The configuration is checked when the rules load, and the constructor then resolves
 * target, footprint and faction once for the component's lifetime. GetTargetRules offers a rule,
 * IssueCommand makes a record from it, and ResolveCommand takes that record back and passes it to
 * Issue. CanStart decides both the cursor and whether an unqueued command goes ahead, so what the
 * player sees and what happens rest on the same test.
 */
#include "Veltor.Mods.Common/Commands/Transforms/FootprintActionComponent.h"

#include "Veltor.Game/Context/RuleSet.h"
#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Commands/Transforms/MorphTargetCheck.h"
#include "Veltor.Mods.Common/Commands/Transforms/TimedEntityAction.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Footprints/FootprintCells.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Movement/Ground/MoveAsideCommands.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Placement/PlacementChecks.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// The speech channel of the owner's notices.
constexpr std::string_view SpeechChannel = "Speech";

// The check has to come first, because the lookup result is dereferenced without a null test. The
// name is lower-cased for the lookup, so "Yard" and "yard" find the same descriptor. The component
// keeps a pointer to the result, so the descriptor must outlive it.
const EntityDescriptor& RequireTarget(const SimEntity& entity, const std::string& name) {
    RequireMorphTarget(entity, name);
    return *entity.World().EntityDescriptors()->TryGetValue(AsciiLowerCase(name));
}

// A context without a FactionInit passes null, which leaves the choice of faction to
// CreationFactionOf.
std::string FactionOf(const EntityInitContext& context) {
    const FactionInit* faction = context.GetOrDefault<FactionInit>();
    return CreationFactionOf(context.Entity(), faction != nullptr ? &faction->Value() : nullptr);
}

} // namespace

FootprintActionComponentConfig::FootprintActionComponentConfig()
    : TransformCursor(DefaultTransformCursor), BlockedCursor(DefaultBlockedCursor),
      TransformVoice(DefaultTransformVoice) {}

// A bad target is reported while the rules load, before an entity is built from them.
// RequireTarget repeats the check against the entity's own world.
void FootprintActionComponentConfig::RuleSetLoaded(const RuleSet& rules, const RuleSetHookOwner& owner) {
    RequireMorphTarget(rules, TargetDescriptor);
    TwoConditionComponentConfig::RuleSetLoaded(rules, owner);
}

std::unique_ptr<Object> FootprintActionComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<FootprintActionComponent>(context, *this);
}

// The strings are the names content files use for the settings, so changing one breaks existing
// rules, while renaming the C++ member behind it does not.
const TypeInfo& FootprintActionComponentConfig::StaticType() {
    using C = FootprintActionComponentConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("FootprintActionComponentConfig")
                                      .Base<TwoConditionComponentConfig>()
                                      .Field("TargetDescriptor", &C::TargetDescriptor)
                                      .Field("TransformSounds", &C::TransformSounds)
                                      .Field("BlockedSounds", &C::BlockedSounds)
                                      .Field("FirstActionText", &C::FirstActionText)
                                      .Field("SecondActionText", &C::SecondActionText)
                                      .Field("BlockedSpeech", &C::BlockedSpeech)
                                      .Field("BlockedLine", &C::BlockedLine)
                                      .Field("TransformCursor", &C::TransformCursor)
                                      .Field("BlockedCursor", &C::BlockedCursor)
                                      .Field("TransformVoice", &C::TransformVoice)
                                      .Field("Offset", &C::Offset)
                                      .Field("Facing", &C::Facing)
                                      .Creatable();
    return info;
}

// Members are initialised in the order the class declares them, not the order written here.
// targetFootprint_ reads targetDescriptor_, so the descriptor must stay declared first.
FootprintActionComponent::FootprintActionComponent(EntityInitContext& context,
                                                   const FootprintActionComponentConfig& config)
    : ConditionalComponentOf(&config), entity_(&context.Entity()),
      targetDescriptor_(&RequireTarget(context.Entity(), config.TargetDescriptor)),
      targetFootprint_(targetDescriptor_->GetConfigOrDefault<FootprintComponentConfig>()),
      faction_(FactionOf(context)) {}

// The state test comes before the placement test, so a paused, disabled or busy component never
// reaches the latter. A target without a footprint fits anywhere. Otherwise the offset is applied
// first: an entity at 10,10 with Offset -1,-1 is tested at 9,9.
bool FootprintActionComponent::CanStart() const {
    if (!CanIssue()) return false;
    if (targetFootprint_ == nullptr) return true;
    return CanPlaceFootprint(entity_->World(), entity_->Location() + Config().Offset, targetDescriptor_,
                             *targetFootprint_, entity_);
}

// Makes a new action on each call and does not ask CanStart, so callers that need the footprint to
// fit must test it themselves. The name comes from the resolved descriptor, not from the spelling
// in the rules.
std::shared_ptr<TimedEntityAction> FootprintActionComponent::CreateAction() const {
    const FootprintActionComponentConfig& config = Config();
    auto action = std::make_shared<TimedEntityAction>(targetDescriptor_->Name());
    action->Offset = config.Offset;
    action->Facing = config.Facing;
    action->Sounds = config.TransformSounds;
    action->NoticeText = config.FirstActionText;
    action->NoticeLine = config.SecondActionText;
    action->Faction = faction_;
    return action;
}

// A queued command skips CanStart, since the entity may stand elsewhere when its turn comes. The
// rest of the method therefore runs only for an unqueued command that cannot start. Coming from
// ResolveCommand, CanIssue has already passed, so what remains is a footprint that does not fit.
void FootprintActionComponent::Issue(bool queued) {
    if (queued || CanStart()) {
        entity_->QueueAction(queued, CreateAction());
        return;
    }
    SimulationWorld& world = entity_->World();
    ParticipantObject* owner = entity_->Owner();
    // Moving units aside is a request of the owner's interface: only the
    // owner's device sends it, as any command of the player's.
    if (owner != nullptr && owner == world.LocalParticipant())
        for (const CommandRecord& command : BlockingCells(entity_->Location() + Config().Offset))
            world.IssueCommand(command);
    // The notices below dereference the owner, so an entity without one stops here.
    if (owner == nullptr) return;
    // Sound and notices are independent: without a sound player the speech and text still go out.
    if (SoundPlayer* player = SoundPlayer::Current())
        for (const std::string& sound : Config().BlockedSounds) player->PlayToParticipant(false, owner, sound);
    if (SimEntity* worldEntity = world.WorldEntity())
        if (ParticipantNotices* notices = worldEntity->GetOrDefault<ParticipantNotices>()) {
            // Speech and text are tested separately, so a configuration with only BlockedLine set
            // shows the text and plays no speech.
            if (!Config().BlockedSpeech.empty())
                notices->PlayNotification(*owner, SpeechChannel, Config().BlockedSpeech, owner->FactionName());
            if (!Config().BlockedLine.empty()) notices->ShowTextNotification(*owner, Config().BlockedLine);
        }
}

// As a coroutine it runs while the caller iterates, so the component and its entity must live
// until the loop ends. The cell is taken by value and the command builder is a local, which keeps
// both in the coroutine's own frame. Without a target footprint the list of cells stays empty.
Generator<CommandRecord> FootprintActionComponent::BlockingCells(PackedCell cell) const {
    std::vector<PackedCell> cells;
    if (targetFootprint_ != nullptr) cells = EnumerateFootprintCells(*targetFootprint_, cell).ToVector();
    const MoveAsideCommands clearance(std::move(cells), entity_->Owner(), entity_->shared_from_this());
    for (const CommandRecord& command : clearance.Enumerate()) co_yield command;
}

// Repeats the full CanStart test on each call, so the blocked cursor also stands for a paused,
// disabled or busy component.
std::string FootprintActionComponent::Cursor() const {
    return CanStart() ? Config().TransformCursor : Config().BlockedCursor;
}

// Expects the name GetTargetRules gave its rule; another name yields no command.
std::optional<CommandRecord> FootprintActionComponent::CommandFor(SimEntity& entity, std::string_view targeterName,
                                                                  bool queued) const {
    if (targeterName != TransformCommandName) return std::nullopt;
    return TransformCommand(entity, queued);
}

// The record shares ownership of its subject, so the entity must already be held by a shared_ptr.
CommandRecord FootprintActionComponent::TransformCommand(SimEntity& entity, bool queued) {
    return CommandRecord::CreateBasic(std::string(TransformCommandName), entity.shared_from_this(), queued);
}

// OnCommand and ReceiveCommand both end here. The state is tested on arrival even for a queued
// command, so one that arrives while the component is busy is dropped, not kept for later.
void FootprintActionComponent::ResolveCommand(SimEntity&, const CommandRecord& command) {
    if (command.Name() != TransformCommandName || !CanIssue()) return;
    Issue(command.Queued());
}

// Looks at the command's name alone, so the voice is given even if the command is then refused.
std::optional<std::string> FootprintActionComponent::VoiceFor(const CommandRecord& command) const {
    if (command.Name() != TransformCommandName) return std::nullopt;
    return Config().TransformVoice;
}

// A disabled component yields an empty sequence. A paused or busy one still offers its rule, and
// MayIssueCommand then answers false through CanIssue.
Generator<std::shared_ptr<CommandTargetRule>> FootprintActionComponent::GetTargetRules(const SimEntity&) {
    if (IsDisabled()) co_return;
    std::shared_ptr<CommandTargetRule> rule =
        std::make_shared<ImmediateCommandRule>(*this, std::string(TransformCommandName), TargeterPriority);
    co_yield rule;
}

// The target is ignored because the entity transforms where it stands; only the rule's command
// name counts.
std::optional<CommandRecord> FootprintActionComponent::IssueCommand(SimEntity& entity, const CommandTargetRule& rule,
                                                                    const CommandTarget&, bool queued) {
    return CommandFor(entity, rule.CommandName(), queued);
}

// Unlike the configuration's description, this one has no Creatable: an instance needs a context
// and a configuration, which Create supplies.
const TypeInfo& FootprintActionComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<FootprintActionComponent>("FootprintActionComponent")
                                      .Base<TwoConditionComponent>()
                                      .Interface<FootprintActionProvider>()
                                      .Interface<CommandIssuer>()
                                      .Interface<CommandReceiver>();
    return info;
}

} // namespace Veltor::Common
